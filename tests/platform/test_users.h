#pragma once

// Two users of the tests' own, for what a file replacement does among users
// of one machine: root makes their files and links (lchown), and a child
// process of the test takes one's identity to replace a file as that user
// would, with none of root's powers.

#include "platform/replace_refusal.h"

#include <gtest/gtest.h>

#include <functional>
#include <system_error>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zam::testing_support {

// Numbers far from the accounts a system makes; each user's group has its
// number.
inline constexpr uid_t kUserA = 61001;
inline constexpr uid_t kUserB = 61002;

inline bool canActAsOtherUsers()
{
    return ::geteuid() == 0;
}

// What action returns when run in a child process as user (group the same
// number, no other groups). Only root may do this (canActAsOtherUsers).
inline std::error_code asUser(uid_t user, const std::function<std::error_code()> &action)
{
    int channel[2];
    if (::pipe(channel) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    // value, then 0 for an errno, 1 for a refusal, 2 when the child could
    // not become the user.
    int answer[2] = {0, 2};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const gid_t group = static_cast<gid_t>(user);
        if (::setgroups(0, nullptr) == 0 && ::setresgid(group, group, group) == 0 &&
            ::setresuid(user, user, user) == 0) {
            const std::error_code error = action();
            answer[0] = error.value();
            answer[1] = error && error.category() == replaceRefusalCategory() ? 1 : 0;
        }
        (void)!::write(channel[1], answer, sizeof answer);
        ::_exit(0);
    }
    ::close(channel[1]);
    const bool read = ::read(channel[0], answer, sizeof answer) == sizeof answer;
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(read && answer[1] != 2) << "the child could not act as user " << user;
    if (answer[1] == 1)
        return {answer[0], replaceRefusalCategory()};
    return {answer[0], std::generic_category()};
}

} // namespace zam::testing_support
