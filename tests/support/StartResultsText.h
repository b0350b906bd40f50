// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The results text of the start values with a French locale: what the window's results buffer
// and the clipboard hold before the user touches anything.
#pragma once

namespace testdata {

inline constexpr const char* kStartResultsText = "Cholest\u00e9rol total : 2 g/l\r\n"
                                                 "Cholest\u00e9rol HDL : 0,5 g/l\r\n"
                                                 "Triglyc\u00e9rides : 1 g/l\r\n"
                                                 "Apolipoprot\u00e9ines A1 : 1,4 g/l\r\n"
                                                 "Apolipoprot\u00e9ines B : 1 g/l\r\n"
                                                 "\r\n"
                                                 "Cholest\u00e9rol LDL Amoris : 1,21 g/l\r\n"
                                                 "Cholest\u00e9rol LDL Friedewald : 1,30 g/l\r\n"
                                                 "Cholest\u00e9rol LDL Hattori : 1,22 g/l\r\n"
                                                 "Cholest\u00e9rol LDL Planella : 1,23 g/l\r\n"
                                                 "Cholest\u00e9rol LDL Wagner : 1,34 g/l";

} // namespace testdata
