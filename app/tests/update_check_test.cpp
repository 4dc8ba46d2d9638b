// Every data window of the program that saves by comparing what the form
// read compares every column it writes: a column left out of the check (a
// long text such as a register's 项目内容 among them) would let a save
// replace what another workstation stored meanwhile, unseen.
#include "shell_fixture.h"

#include "runtime/dw/definition.h"
#include "runtime/dw/library.h"

#include <optional>

namespace {

class UpdateCheck : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(openFrameLoggedIn());
    }
};

TEST_F(UpdateCheck, EveryWrittenColumnIsComparedWithWhatTheFormRead)
{
    QStringList unchecked;
    int checked = 0;
    for (const QString& name : rt::dw::DefinitionLibrary::instance().names()) {
        const std::optional<rt::dw::Definition> def = rt::dw::DefinitionLibrary::instance().load(name);
        if (!def || def->tableDef().updateTable.trimmed().isEmpty() || def->tableDef().updateWhere == 0)
            continue;
        ++checked;
        for (const rt::dw::ColumnDef& c : def->columnDefs())
            if (c.updatable && !c.key && c.type != rt::Type::Blob && !c.updateWhereClause)
                unchecked << name + QLatin1Char('.') + c.name;
    }
    EXPECT_GT(checked, 20) << "the data windows were not found";
    EXPECT_EQ(unchecked.join(QLatin1Char(' ')).toStdString(), "");
}

} // namespace
