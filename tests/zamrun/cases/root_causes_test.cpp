// check's warnings pointed at from a failed case's reasons.

#include "zamrun/cases/root_causes.h"

#include <gtest/gtest.h>

using namespace zam;
using namespace zam::cli;

namespace {

CaseResult failedLookingFor(Text state, char read)
{
    CaseResult r;
    r.started = true;
    r.faults = {Fault::StepLimit};
    r.missingLine = MissingLine{3, std::move(state), static_cast<unsigned char>(read)};
    return r;
}

const Text kAdderWithATab = "001 1 001 1 R\r\n\t001 + 002 1 R\r\n002 1 002 1 R\r\n"
                            "002 - 003 - L\r\n003 1 000 - N\r\n";

TEST(RootCauses, TheLineThatLooksLikeTheMissingOneIsNamed)
{
    const RootCauses causes(kAdderWithATab, kDefaultT);
    const std::vector<std::string> found = causes.of(failedLookingFor("001", '+'));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rfind("check: line 2, column 1: column 1 is a TAB", 0), 0u) << found[0];
    EXPECT_TRUE(causes.of(failedLookingFor("003", '+')).empty());
    CaseResult passed;
    passed.started = true;
    EXPECT_TRUE(causes.of(passed).empty());
}

TEST(RootCauses, WhatIsWrongWithTheWholeFileIsNamedForEveryFailure)
{
    const RootCauses empty("", kDefaultT);
    const std::vector<std::string> found = empty.of(failedLookingFor("001", '1'));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rfind("check: the file holds no transition line", 0), 0u) << found[0];
}

TEST(RootCauses, AByteOrderMarkBeforeTheStateIsNamed)
{
    const RootCauses causes("\xEF\xBB\xBF"
                            "001 1 001 1 R\r\n001 - 000 - L\r\n",
                            kDefaultT);
    const std::vector<std::string> found = causes.of(failedLookingFor("001", '1'));
    ASSERT_FALSE(found.empty());
    EXPECT_NE(found[0].find("byte-order mark"), std::string::npos) << found[0];
}

} // namespace
