// Helpers shared by the GUI tests.
#pragma once

#include <QStringList>

#include <functional>
#include <ostream>

// Readable failure messages for Qt's strings.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class QWidget;

namespace guitest {

// The next modal windows go to this handler (true: handled); others fail the test and close.
void ExpectModal(std::function<bool(QWidget*)> handler);

// The failure messages the program reported since the last call (instead of an error box).
QStringList TakeReportedFailures();

} // namespace guitest
