// The system's error texts, read without strerror's shared buffer (the save writer and the log
// file run on threads of their own).
#include "engine/core/ErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(ErrorTextTest, NamesKnownErrorsAndNumbersUnknownOnes) {
    EXPECT_EQ(Engine::ErrorText(ENOENT), "No such file or directory");
    EXPECT_EQ(Engine::ErrorText(EACCES), "Permission denied");
    EXPECT_NE(Engine::ErrorText(ENOSPC).find("space"), std::string::npos);
    // glibc says "Unknown error 4242", musl "No error information": either way a text, never empty.
    EXPECT_FALSE(Engine::ErrorText(4242).empty());
}

TEST(ErrorTextTest, ThreadsReadTheirOwnTextsAtOnce) {
    std::vector<std::string> texts(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < texts.size(); ++i)
        threads.emplace_back([&texts, i] {
            for (int round = 0; round < 200; ++round) texts[i] = Engine::ErrorText(i % 2 == 0 ? ENOENT : EACCES);
        });
    for (std::thread& thread : threads) thread.join();
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i], i % 2 == 0 ? "No such file or directory" : "Permission denied") << i;
}

} // namespace
