#pragma once
// A clean runtime for each test of the windows and controls: no queued
// answers, no records, no open windows, the default screen and clock.
#include "base/w_resource.h"

#include "runtime/datetime.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/testing.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt::testing::closeAllWindows();
        rt::testing::reset();
        base::installResourcePictures();
    }
    void TearDown() override
    {
        rt::testing::closeAllWindows();
        rt::testing::reset();
        rt::testing::resetScreenSize();
        rt::setClockForTesting(std::nullopt);
        rt::detail::setKeyHeld(rt::Key::Escape, false);
        flush();
    }
    static void flush()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
