/*
 * Reads and writes the lottery catalogue table through a query the caller owns. Each function
 * first passes the query to Run for new SQL and parameters, then opens or executes it. Because the
 * same query is reused, each call ends whatever result set the previous call left open, such as
 * the rows OpenLotteries leaves it on.
 */
#include "app/LotteryCatalogue.h"

#include "platform/Db.h"

namespace {
// Only prepares the query: callers still call Open for a select or ExecSQL for a delete. The
// parameters bind in order to ?1, ?2.
void Run(DbQuery& query, const std::string& sql, std::vector<DbValue> params) {
    query.Close();
    query.SetSQL(sql);
    query.SetParams(std::move(params));
}
}  // namespace

std::vector<std::string> ListStates(DbQuery& query, const std::string& group) {
    // Grouping lists each state once, however many lotteries it has.
    Run(query, "select Country_State from lottery where Groups=?1 group by Country_State", {group});
    query.Open();
    std::vector<std::string> states;
    for (query.First(); !query.Eof(); query.Next()) states.push_back(query.Fields(0).AsString());
    return states;
}

void OpenLotteries(DbQuery& query, const std::string& group, const std::string& state) {
    Run(query, "select * from lottery where Groups=?1 and Country_State=?2", {group, state});
    query.Open();
    query.First();
}

bool LotteryNameExists(DbQuery& query, const std::string& name) {
    Run(query, "select * from lottery where Lottery_Name=?1", {name});
    query.Open();
    return query.RecordCount() > 0;
}

std::vector<std::string> ListLotteryNames(DbQuery& query) {
    Run(query, "select Lottery_Name from lottery", {});
    query.Open();
    std::vector<std::string> names;
    for (query.First(); !query.Eof(); query.Next()) names.push_back(query.Fields(0).AsString());
    return names;
}

std::string NewLotteryFileName(const std::string& name, const std::string& pick,
                               const std::string& from) {
    // Plain concatenation with nothing trimmed: "Pick", "3" and "9" give "Pick39.dat".
    return name + pick + from + ".dat";
}

void AppendLottery(DbQuery& query, const NewLottery& lottery) {
    Run(query, "select * from lottery", {});
    query.Open();
    // Append adds a row to the open result set; Post below stores it.
    query.Append();
    const std::string values[] = {lottery.group,
                                  lottery.state,
                                  lottery.name,
                                  lottery.from,
                                  lottery.pick,
                                  "0",
                                  NewLotteryFileName(lottery.name, lottery.pick, lottery.from)};
    // Fields are set by position, so the values follow the column order: pick goes into Match and
    // "0" into Bouns.
    for (int i = 0; i < 7; ++i) query.Fields(i).SetAsString(values[i]);
    query.Post();
}

void DeleteLottery(DbQuery& query, const std::string& state, const std::string& name) {
    // Only a row matching both state and name is removed.
    Run(query, "delete from lottery where Country_State=?1 and Lottery_Name=?2", {state, name});
    query.ExecSQL();
}
