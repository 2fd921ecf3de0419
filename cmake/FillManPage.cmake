# cmake -DSOURCE=page.1 -DTEXT=file.txt -DUNARY_STUCK_STATE=026 -DOUTPUT=page.1
# -P FillManPage.cmake: the man page with its line `.\" @CASES_FORMAT@`
# replaced by the text, preformatted, escaped for roff (a backslash as \e, a
# hyphen-minus as \-, a line starting with a dot or a quote behind \&), and
# each @UNARY_STUCK_STATE@ by that state of the unary universal machine.
# Today's rules: with the old ones "@NAME@" in a quoted argument is a variable.
cmake_minimum_required(VERSION 3.22)
file(READ ${SOURCE} page)
file(READ ${TEXT} text)
string(REPLACE "\\" "\\e" text "${text}")
string(REPLACE "-" "\\-" text "${text}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
string(FIND "${page}" ".\\\" @CASES_FORMAT@\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${SOURCE} has no line .\\\" @CASES_FORMAT@")
endif()
string(REPLACE ".\\\" @CASES_FORMAT@\n" ".nf\n${text}.fi\n" page "${page}")
if(NOT UNARY_STUCK_STATE)
  message(FATAL_ERROR "no UNARY_STUCK_STATE for ${SOURCE}")
endif()
string(REPLACE "@UNARY_STUCK_STATE@" "${UNARY_STUCK_STATE}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
