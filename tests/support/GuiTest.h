// Helpers shared by the GUI tests.
#pragma once

#include <QStringList>

#include <functional>

class QWidget;

namespace guitest {

// The next modal windows go to this handler (true: handled); others fail the test and close.
void ExpectModal(std::function<bool(QWidget*)> handler);

// The failure messages the program reported since the last call (instead of an error box).
QStringList TakeReportedFailures();

} // namespace guitest
