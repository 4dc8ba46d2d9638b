#include "runtime/interaction.h"
#include "runtime/ui/testing.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Each test meets the window classes a process of its own would: what one
// registers (a stand-in for a dialog, or the real print preview in place
// of another test's stand-in) goes with it.
class WindowClassesPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { m_saved = rt::testing::saveWindowClasses(); }
    void OnTestEnd(const ::testing::TestInfo&) override { rt::testing::restoreWindowClasses(m_saved); }
    rt::testing::WindowClasses m_saved;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Nothing in a test may wait for a person: message boxes and response
    // windows take the answers a test scripts, or their defaults.
    rt::setInteractive(false);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new WindowClassesPerTest);
    return RUN_ALL_TESTS();
}
