#pragma once
// The calls that make each message with its arguments, read from the places
// the message id scan finds it made (message_id_scan.h): the records,
// number and text slots each caller passes with the ids it gives, followed
// through the functions and lambdas that take them as parameters (records
// of any kind among them too), a choice of id and list on one condition,
// local lists with and without each record pushed under a condition, and
// what functions given arguments return.

#include <cstddef>
#include <functional>
#include <set>
#include <string_view>
#include <vector>

#include "tests/tools/demo_world/message_id_scan.h"

namespace demotest {

class SourceIndex;

// A place a message is made: how (a formatter's name or WorldMessage)
// and its arguments as written.
struct MessageSite {
    int file = 0;
    std::size_t at = 0;
    int function = -1;
    std::string_view former;
    std::vector<std::string_view> arguments;
};

// Every message id an expression of the code reaches, in any range.
using IdsReached = std::function<std::set<int>(const CodeExpression& e)>;

// The calls that make the messages at the sites, site by site: each with
// the ids in [first, end) |idsReached| finds for the id its caller gives.
std::vector<MessageCall> MessageCallsAt(SourceIndex& index, const std::vector<MessageSite>& sites,
                                        int first, int end, const IdsReached& idsReached);

}  // namespace demotest
