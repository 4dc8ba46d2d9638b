#pragma once
// The key tree of a register list: the root 全部 (data "%") over one item
// per stored key (an owning unit, a category, a document number), and the
// grid that lists the rows of the selected key. The lists configure it with
// where their keys come from, what a failed read says, and the grid column
// that names a row.
//
// Keys are matched exactly: the grid's condition is a like-pattern, and a key
// goes to it with its pattern characters escaped. A database error while the
// tree or the grid is read is shown, never taken for "no rows".
#include <QString>

namespace rt {
class TreeView;
}
namespace rt::dw {
class DataWindow;
}

namespace base {

class RegisterTree {
public:
    struct Setup {
        QString keysSql;     // one column: the label and data of every item
        QString keysFailed;  // what a failed read of the keys says ("车属单位读取失败")
        QString rowsFailed;  // what a failed read of the grid says ("车辆数据读取失败")
        QString rowColumn;   // the grid column findRow compares
    };

    // The data of the root item: every row.
    static inline const QString kAll = QStringLiteral("%");

    // Either control may be absent when the caller only needs the other.
    RegisterTree(rt::TreeView* tree, rt::dw::DataWindow* grid, Setup setup);

    // The three pictures of the tree.
    void addPictures();
    // Fills the empty tree: root, keys, root expanded and selected (its
    // selection handling reads the grid).
    void fill();
    // Removes every item.
    void clear();

    // Retrieves the grid with a pattern; a failure is shown. Rows, or -1.
    long retrieve(const QString& pattern);
    // The first grid row whose rowColumn holds the value, 0 when none.
    long findRow(const QString& value) const;
    // The row current, in view and the only one selected. 1 when the row is
    // not in the grid (nothing done), else 0.
    long focusRow(long row);

    // A key as the grid's pattern: "%" stays, any other key matches itself
    // only (\, % and _ escaped).
    static QString exactPattern(const QString& key);
    // The item whose data (byData true) or label is the key, searched level
    // by level from the top; 0 when none.
    static long findItem(rt::TreeView& tree, bool byData, const QString& key);

protected:
    rt::TreeView* m_tree;
    rt::dw::DataWindow* m_grid;
    Setup m_setup;
};

} // namespace base
