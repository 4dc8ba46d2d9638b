#pragma once
// A second workstation on the test's database: a transaction object of its
// own, connected to the same file (or the same schema on the server), that
// reads and saves through the same data-window definitions as the clerk's
// forms, while the test's windows work on rt::sqlca.
//
//   OtherWorkstation other;
//   ASSERT_TRUE(other.open(dir.filePath("vehicles.db")));
//   ASSERT_EQ(other.change("dw_car_data_insert", {plate}, "车身颜色", "红"), 1);
#include "runtime/dw/datastore.h"
#include "runtime/sql/testdb.h"
#include "runtime/sql/transaction.h"

#include <QString>

class OtherWorkstation {
public:
    ~OtherWorkstation()
    {
        if (tr.isConnected()) {
            tr.Rollback();
            tr.Disconnect();
        }
    }

    bool open(const QString& file)
    {
        rt::sql::testing::useTestDatabase(tr, file);
        tr.AutoCommit = false;
        return tr.Connect() == 0;
    }

    // Reads the record through the definition, sets the column of its first
    // row and saves it as a form does: Update, then Commit (Rollback when
    // the update fails). Answers 1 when saved.
    int change(const QString& dataObject, const rt::Values& args, const QString& column, const rt::Value& value)
    {
        rt::dw::DataStore ds;
        if (ds.DataObject(dataObject) != 1 || ds.SetTransObject(tr) != 1)
            return -1;
        if (ds.RetrieveArgs(args) < 1)
            return -1;
        if (ds.SetItem(1, column, value) != 1)
            return -1;
        if (ds.Update() != 1) {
            tr.Rollback();
            return -1;
        }
        return tr.Commit() == 0 ? 1 : -1;
    }

    rt::Transaction tr;
};
