// The main menu on a server of this test alone, which goes away while the
// clerk works: a register the menu opens says that it cannot be opened
// because the rights could not be read, never the failed save's words nor a
// missing right, and opens from the same entry once the server answers.
#include "shell_fixture.h"

#include "own_server.h"
#include "runtime/ui/frame.h"
#include "runtime/ui/registry.h"

namespace {

class MenuServerAway : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        if (!server.start()) {
            if (qgetenv("CI") == "true")
                FAIL() << server.why.toStdString();
            GTEST_SKIP() << server.why.toStdString();
        }
        useTestServer();
        ASSERT_TRUE(start()) << session->error().toStdString();
        addOperator();
    }
    static QStringList said()
    {
        QStringList out;
        for (const auto& m : rt::testing::shownMessages())
            out << m.text;
        return out;
    }
    OwnServer server{QStringLiteral(KIVU_SOURCE_DIR "/scripts/pg-cluster")};
};

TEST_F(MenuServerAway, ARegisterSaysItCannotOpenUntilTheServerAnswers)
{
    typeNextLogIn();
    ASSERT_TRUE(session->logIn()) << session->error().toStdString();
    ASSERT_TRUE(session->openFrame()) << session->error().toStdString();
    realinput::settle();
    rt::Frame* frame = rt::currentFrame();
    ASSERT_NE(frame, nullptr);

    const struct {
        const char* item;
        const char* window;
        const char* said;
    } cases[] = {
        {"m_car_illegal_register_list", "w_car_illegal_register_list",
         "无法连接数据库服务器，读不到操作权限，不能打开“车辆违章登记”。请检查网络，待服务器恢复后再打开。"},
        {"m_car_insurance_register_list", "w_car_insurance_register_list",
         "无法连接数据库服务器，读不到操作权限，不能打开“车辆保险登记”。请检查网络，待服务器恢复后再打开。"},
    };
    for (const auto& c : cases) {
        const QString window = QString::fromUtf8(c.window);
        ASSERT_TRUE(server.stop());
        rt::testing::clearMessages();
        clickMenu(*frame, QStringLiteral("m_vehicles"), QString::fromUtf8(c.item));
        EXPECT_EQ(said(), QStringList{QString::fromUtf8(c.said)}) << c.item;
        EXPECT_EQ(rt::WindowRegistry::findOpen(window), nullptr) << c.item;

        ASSERT_TRUE(server.resume());
        rt::testing::clearMessages();
        clickMenu(*frame, QStringLiteral("m_vehicles"), QString::fromUtf8(c.item));
        EXPECT_EQ(said(), QStringList()) << c.item;
        rt::Window* opened = rt::WindowRegistry::findOpen(window);
        ASSERT_NE(opened, nullptr) << c.item;
        rt::Close(opened);
        realinput::settle();
    }
}

} // namespace
