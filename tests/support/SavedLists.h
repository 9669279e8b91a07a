#pragma once

#include <google/protobuf/message.h>

#include <string>
#include <vector>

namespace test {

/// Grows every list and map of a saved message, and of each message that it holds one of, until the entries of each
/// alone hold more than one frame carries, however they are written, and a map's twice as much, as a reply lists
/// those of one kind: as an older server or a damaged row may leave them. Each keeps its entries first; those added are
/// copies of them, small numbers over and over (ids that the tables name, many times), and numbers that no table names;
/// a map's added keys are new to it, near those it held. Returns the path of each list grown
/// ("guidance.seen_dialogues", "daily"), in the order of the schema.
std::vector<std::string> growEveryList(google::protobuf::Message& message);

}  // namespace test
