// Case tables whose rows want either an error text or a value.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/result.h"

namespace hv::test {

// Checks `r` against the row's `want_error` (nullptr: a value) and says whether
// the row goes on to check the value.
template <class T>
bool gives_value(const Result<T>& r, const char* want_error, const std::string& row) {
    if (want_error) {
        if (r) {
            ADD_FAILURE() << row << ": a value where the error \"" << want_error << "\" was wanted";
        } else {
            EXPECT_EQ(r.error_text(), want_error) << row;
        }
        return false;
    }
    EXPECT_TRUE(r) << row << ": " << r.error_text();
    return bool(r);
}

}  // namespace hv::test
