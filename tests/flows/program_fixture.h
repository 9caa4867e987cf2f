#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "flows/controller.h"
#include "flows/scripted_front_end.h"
#include "support/temp_directory.h"
#include "support/time_zone.h"

namespace kelvarin::flows::test {

// The program over a temporary Windows, System and data directory, each
// made empty, against a scripted front-end; times render in UTC.
class ProgramFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::UseUtc();
        for (const std::string& d : {windows, system, data}) std::filesystem::create_directory(d);
    }

    ProgramState state() const {
        ProgramState s;
        s.windowsDirectory = windows;
        s.systemDirectory = system;
        s.programDirectory = data;
        return s;
    }

    // A fresh program over the directories, started.
    Controller& start() {
        session_ = std::make_unique<Session>(state());
        frontEnd_ = std::make_unique<ScriptedFrontEnd>(session_->state());
        controller_ = std::make_unique<Controller>(*session_, *frontEnd_);
        controller_->startUp();
        return *controller_;
    }

    ScriptedFrontEnd& ui() { return *frontEnd_; }
    Session& session() { return *session_; }

    testsupport::TempDirectory root;
    const std::string windows = root / "windows";
    const std::string system = root / "system";
    const std::string data = root / "data";

    std::unique_ptr<Session> session_;
    std::unique_ptr<ScriptedFrontEnd> frontEnd_;
    std::unique_ptr<Controller> controller_;
};

}  // namespace kelvarin::flows::test
