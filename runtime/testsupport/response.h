#pragma once
// A response window opened by class name with a parameter, as the program
// opens it, and handed to the test while it is open (the runtime passes it
// on once its open event has run, see runtime/ui/testing.h):
//
//   testsupport::openResponse<w_car_tyre_manage_register>(
//       QStringLiteral("w_car_tyre_manage_register"), rt::Parm(request),
//       [&](w_car_tyre_manage_register& f) { ... });
//   const auto answer = testsupport::answered<base::s_open>();
#include "runtime/ui/message.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/testing.h"
#include "runtime/ui/window.h"

#include <QString>

#include <gtest/gtest.h>

#include <optional>

namespace testsupport {

// Opens the class with the parameter; `clerk` works in the window, of
// class W, while it is open. False (and the test fails) when it did not
// open or opened as another class.
template <class W, class F> bool openResponse(const QString& className, const rt::Parm& parm, F&& clerk)
{
    bool ran = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* window = dynamic_cast<W*>(&w);
        ASSERT_NE(window, nullptr) << className.toStdString() << " opened as another class";
        ran = true;
        clerk(*window);
    });
    EXPECT_EQ(rt::OpenWithParm(className, parm), 1) << className.toStdString();
    EXPECT_TRUE(ran) << className.toStdString() << " did not open";
    return ran;
}

// The structure the last window closed with, if it handed one back.
template <class T> std::optional<T> answered()
{
    if (const auto* answer = rt::message().structure<T>())
        return *answer;
    return std::nullopt;
}

} // namespace testsupport
