#pragma once

// The Italian locale, whose decimal separator is a comma, for tests that
// check that numbers read the same whatever the user's locale. CTest's
// decimal_comma_locale fixture builds it with localedef into the folder
// named by ZAM_TEST_LOCALE_DIR, so that no system locale is needed.

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace zam::testing_support {

inline constexpr const char *kDecimalCommaLocale = "it_IT.UTF-8";

// Makes the decimal-comma locale the user's locale for this process, as if
// the program had been started in an Italian session: a later
// setlocale(LC_ALL, "") (QApplication's, for one) takes it.
inline void chooseDecimalCommaLocale()
{
    setenv("LOCPATH", ZAM_TEST_LOCALE_DIR, 1);
    setenv("LC_ALL", kDecimalCommaLocale, 1);
}

// True when the C library's locale now in force writes numbers with a
// decimal comma.
inline bool decimalCommaInForce()
{
    return std::strcmp(std::localeconv()->decimal_point, ",") == 0;
}

// Chooses the decimal-comma locale and sets the C library to it; true when
// that worked.
inline bool setDecimalCommaLocale()
{
    chooseDecimalCommaLocale();
    return std::setlocale(LC_ALL, "") != nullptr && decimalCommaInForce();
}

} // namespace zam::testing_support
