#pragma once

// The main window's caption at start-up, as the tests expect it; loading a
// program file replaces it, and printing names its job after it.

#include <QString>

namespace zam::testing_support {

inline const QString kStartCaption = QStringLiteral("Macchina Universale di TURING di Orvendal");

} // namespace zam::testing_support
