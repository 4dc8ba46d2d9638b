#include "parts/partinfo_list.h"

#include "base/u_command.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/expr.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/treeview.h"
#include "runtime/ui/hourglass.h"

#include <QCursor>
#include <QGuiApplication>

namespace parts::partlist {

void fillCategoryTree(base::u_tv& tv)
{
    rt::Hourglass busy;
    rt::TreeViewItem root;
    root.Label = QStringLiteral("全部");
    root.Data = rt::Value(kAll);
    root.PictureIndex = 1;
    root.SelectedPictureIndex = 3;
    const long hroot = tv.InsertItemLast(0, root);

    rt::Cursor cur_type = rt::sqlca.DeclareCursor(QStringLiteral("Select spname from sys_sp_type"));
    bool failed = cur_type.Open() != 0;
    while (!failed) {
        QString name;
        const int rc = cur_type.Fetch({rt::Into(name)});
        if (rc != 0) {
            failed = rc < 0;
            break;
        }
        rt::TreeViewItem item;
        item.Label = name;
        item.Data = rt::Value(name);
        item.PictureIndex = 2;
        item.SelectedPictureIndex = 3;
        tv.InsertItemLast(hroot, item);
    }
    const QString why = rt::sqlca.SQLErrText;
    cur_type.Close();
    tv.ExpandItem(hroot);
    // A category table that cannot be read is said so, not shown as empty.
    if (failed)
        rt::MessageBox(QStringLiteral("错误"), QStringLiteral("商品类别读取失败\n") + why, rt::Icon::StopSign);
    tv.SelectItem(hroot);
}

QString categoryPattern(const QString& category)
{
    if (category == kAll)
        return category;
    QString out;
    for (const QChar c : category) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

long retrieve(rt::dw::DataWindow& dw, const QString& category)
{
    const long rows = dw.Retrieve(categoryPattern(category));
    if (rows < 0)
        rt::MessageBox(QStringLiteral("错误"), QStringLiteral("配件数据读取失败\n") + dw.store().lastDbError().text,
                       rt::Icon::StopSign);
    return rows;
}

long findPart(const rt::dw::DataWindow& dw, const QString& code)
{
    const long n = dw.RowCount();
    if (n < 1)
        return 0;
    const long row = dw.Find(QStringLiteral("配件编码 = ") + rt::dw::quoteString(code), 1, n);
    return row > 0 ? row : 0;
}

} // namespace parts::partlist
