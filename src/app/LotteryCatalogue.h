#pragma once

// The catalogue of lotteries, table `lottery`: Groups, Country_State, Lottery_Name, From,
// Match, Bouns, Lottery_File, written by position in this order.

#include <string>
#include <vector>

class DbQuery;

// The states (or countries) of a group, in the order of the grouped result.
std::vector<std::string> ListStates(DbQuery& query, const std::string& group);

// Opens `query` on the lotteries of a group and state, on its first row.
void OpenLotteries(DbQuery& query, const std::string& group, const std::string& state);

bool LotteryNameExists(DbQuery& query, const std::string& name);

// Every lottery's name, each also the name of its folder in the program folder.
std::vector<std::string> ListLotteryNames(DbQuery& query);

// "<name><pick><from>.dat": the name as typed, Sample Midday + 3 + 9 gives Sample Midday39.dat.
std::string NewLotteryFileName(const std::string& name, const std::string& pick,
                               const std::string& from);

struct NewLottery {
    std::string group;
    std::string state;
    std::string name;  // as typed
    std::string from;
    std::string pick;
};
// Appends the row (group, state, name, from, pick, "0", file name).
void AppendLottery(DbQuery& query, const NewLottery& lottery);

// Deletes the catalogue row; the lottery's folder and drawings stay on disk.
void DeleteLottery(DbQuery& query, const std::string& state, const std::string& name);
