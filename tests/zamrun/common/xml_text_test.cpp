// Text as XML 1.0 holds it, in JUnit reports and .jff files.

#include "zamrun/common/xml_text.h"

#include <gtest/gtest.h>

using namespace zam::cli;

namespace {

TEST(XmlText, EscapesMarkupKeepsTabsAndLineEndsAndMarksForbiddenControls)
{
    EXPECT_EQ(xmlText("a&<>\"'\t\n\r\x01\x1F\u00e8"),
              "a&amp;&lt;&gt;&quot;&apos;&#9;&#10;&#13;??\u00e8");
    EXPECT_TRUE(xmlHoldsWhole("a\t\n\r\u00e8"));
    EXPECT_FALSE(xmlHoldsWhole("a\x1F"));
    EXPECT_FALSE(xmlHoldsWhole(std::string_view("\0", 1)));
}

} // namespace
