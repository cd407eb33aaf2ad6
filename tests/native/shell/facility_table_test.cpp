// The grant table against the facility table: every granted operation has a
// handler or is listed as not served, every handler is granted somewhere, every
// grant names a window the program opens, and what the pages call is allowed.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../support/page_calls.h"
#include "lib/app_config.h"
#include "shell/facilities.h"

namespace hv::shell {
namespace {

TEST(FacilityTable, EveryGrantedOperationHasAnAnswer) {
    const FacilityTable& t = facilityTable();
    EXPECT_EQ(t.duplicates(), std::vector<std::string>{}) << "added twice";
    std::vector<std::string> unanswered;
    for (const PermissionGrant& g : default_grants())
        for (const std::string& op : g.operations)
            if (!t.has(op) && !t.is_unavailable(op)) unanswered.push_back(op);
    EXPECT_EQ(unanswered, std::vector<std::string>{}) << "granted, but neither handled nor listed as not served";
}

TEST(FacilityTable, EveryHandlerIsGrantedToSomeWindow) {
    std::set<std::string> granted;
    for (const PermissionGrant& g : default_grants()) granted.insert(g.operations.begin(), g.operations.end());
    std::vector<std::string> unreachable;
    for (const std::string& op : facilityTable().names())
        if (!granted.count(op)) unreachable.push_back(op);
    EXPECT_EQ(unreachable, std::vector<std::string>{}) << "handlers no window may call";
}

TEST(FacilityTable, EveryGrantNamesARealWindow) {
    const std::vector<std::string> labels = window_labels();
    for (const PermissionGrant& g : default_grants())
        for (const std::string& pattern : g.label_patterns)
            EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const std::string& l) { return label_matches(pattern, l); }))
                << pattern;
    // The configured windows are among the labels.
    for (const ConfiguredWindow& w : default_app_config().windows)
        EXPECT_NE(std::find(labels.begin(), labels.end(), w.label), labels.end()) << w.label;
}

// Every operation a page names is granted to some window and served here (a
// not-served entry would answer every call with "is not supported").
TEST(FacilityTable, EveryOperationThePagesCallIsGrantedAndServed) {
    std::set<std::string> granted;
    for (const PermissionGrant& g : default_grants()) {
        std::set<std::string> once;
        for (const std::string& op : g.operations) EXPECT_TRUE(once.insert(op).second) << "granted twice: " << op;
        granted.insert(g.operations.begin(), g.operations.end());
    }
    const FacilityTable& t = facilityTable();
    std::vector<std::string> refused;
    for (const std::string& op : test::page_bridge_calls(std::string(HV_SOURCE_DIR) + "/web/src"))
        if (test::is_facility_operation(op) && (!granted.count(op) || !t.has(op))) refused.push_back(op);
    EXPECT_EQ(refused, std::vector<std::string>{}) << "page calls no window may make, or not served";
}

}  // namespace
}  // namespace hv::shell
