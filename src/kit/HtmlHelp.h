// The help viewer's entry: the three requests the program makes of it, served by our own viewer
// window. One viewer per help file; a further request for the same file reuses it.
#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

namespace kit {

constexpr int HH_DISPLAY_INDEX = 2; // show the index; data: unused (0)
constexpr int HH_HELP_CONTEXT = 15; // show the page of the context number in data
constexpr int HH_CLOSE_ALL = 18;    // close the viewers the caller opened; every viewer for none

// A file named without a folder is looked for in the current working folder. Returns the viewer
// window showing the file, or nullptr: for close-all, an unknown command, or a file that cannot
// be shown, which is reported (in French) through the failure reporter and never thrown.
QWidget* HtmlHelp(QWidget* caller, const QString& file, int command, quintptr data);

} // namespace kit
