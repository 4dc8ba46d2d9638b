#pragma once
// Rewrites the Transact-SQL idioms of the program's SQL into what SQLite
// runs. Conservative: only the shapes below change, anything unsure is left
// as written (and fails loudly if SQLite cannot run it).
//
//   'a' + x + y            -> 'a' || x || y   (a chain with a string literal;
//                                             "a + b + 'x'" -> "(a + b) || 'x'")
//   N'text'                -> 'text'
//   select top 5 ...       -> select ... limit 5
//   select a into t from.. -> create table t as select a from ..
//   datediff(day, a, b)    -> datediff('day', a, b)  (also dateadd, datepart, datename)
//   convert(varchar(10),x,23) -> convert('varchar(10)', x, 23)
//   cast(x as datetime)    -> convert('datetime', x)  (date, time and decimal types)
//   select getdate() from sysobjects -> select getdate()   (the server-time idiom)
//   #temp                  -> "#temp"
//   isnull(a, b), left(s, n), right(s, n) -> ifnull(a, b), tsql_left(s, n), tsql_right(s, n)
//                             (the three are keywords to SQLite)
#include <QString>

namespace rt::sql {

QString translateTransactSql(const QString& sql);

} // namespace rt::sql
