#pragma once
// A clean runtime for each test: no queued answers, no records, no open
// windows left behind by the test before.
#include "runtime/ui/registry.h"
#include "runtime/ui/testing.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class UiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt::testing::closeAllWindows();
        rt::testing::reset();
    }
    void TearDown() override
    {
        rt::testing::closeAllWindows();
        rt::testing::reset();
    }
    static void flush()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
