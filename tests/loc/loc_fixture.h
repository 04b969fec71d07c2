// LocTest: hands Loc a table text and captures the log; restores both afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loc/loc.h"
#include "platform/log.h"

namespace Rimefold {

class LocTest : public testing::Test {
protected:
    void SetUp() override {
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
            if (level == LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        Loc::SetTableSource(TableFromText(""));
        Log::SetSink({});
    }

    static void UseTable(std::string csv) { Loc::SetTableSource(TableFromText(std::move(csv))); }

    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

}  // namespace Rimefold
