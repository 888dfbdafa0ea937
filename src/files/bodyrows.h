#pragma once
// The bodies of a situation value: the body table's columns holding only the
// rows the value carries, so a value costs what its bodies cost rather than
// every slot of the table. A row the value does not carry reads as the
// start-up value of a fresh engine::BodyTable, and putting the value into the
// program leaves the program's own row there (see Holds).
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/bodycolumns.h"
#include "engine/state.h"
#include "platform/core/errorrecord.h"

namespace files {

// One column of a situation value's bodies, indexed by body as
// engine::BodyArray is. Rows are read with [] and written with Set, so a
// read never adds or holds a row. Writing a row past the column's end grows
// the column to it; the rows skipped on the way are not held. Reading a row
// that is not held gives the column's start-up value.
template <class T>
class RowColumn {
public:
    RowColumn() = default;
    RowColumn(const RowColumn& o) { *this = o; }
    RowColumn& operator=(const RowColumn& o) {
        if (this != &o) {
            Reset(o.size_);
            std::copy(o.rows_.get(), o.rows_.get() + o.size_, rows_.get());
            skipped_ = o.skipped_;
        }
        return *this;
    }
    // A column moved from is empty, not a size over no rows.
    RowColumn(RowColumn&& o) noexcept { *this = std::move(o); }
    RowColumn& operator=(RowColumn&& o) noexcept {
        if (this != &o) {
            rows_ = std::move(o.rows_);
            size_ = std::exchange(o.size_, 0);
            capacity_ = std::exchange(o.capacity_, 0);
            skipped_ = std::move(o.skipped_);
            o.skipped_.clear();
        }
        return *this;
    }

    const T& operator[](int i) const { return i >= 0 && i < size_ ? rows_[static_cast<std::size_t>(i)] : Blank(); }
    // Writes row i, which the column holds from then on. A row outside
    // 0..engine::MaxBodyIndex has no place in any table: nothing is written,
    // the caller's failure is recorded, and the answer is false.
    bool Set(int i, T value, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        if (i < 0 || i > engine::MaxBodyIndex) {
            platform::RecordFailureHere(platform::FailureKind::SkippedStatement,
                                        "a body row outside the table was not written", file, line);
            return false;
        }
        if (i >= size_) Grow(i);
        if (!skipped_.empty() && static_cast<std::size_t>(i) < skipped_.size()) skipped_[static_cast<std::size_t>(i)] = false;
        rows_[static_cast<std::size_t>(i)] = std::move(value);
        return true;
    }

    // Whether row i came from the situation the value was read over or from
    // the file: a row skipped while the column grew did not.
    bool Holds(int i) const {
        if (i < 0 || i >= size_) return false;
        return skipped_.empty() || static_cast<std::size_t>(i) >= skipped_.size() || !skipped_[static_cast<std::size_t>(i)];
    }
    // Rows 0..n-1 from a table column, every one held.
    void Assign(const T* from, int n) {
        Reset(n);
        std::copy(from, from + n, rows_.get());
    }
    int size() const { return size_; }

private:
    static const T& Blank() {
        static const T blank{};
        return blank;
    }
    void Reset(int n) {
        rows_ = n > 0 ? std::make_unique<T[]>(static_cast<std::size_t>(n)) : nullptr;
        size_ = capacity_ = n;
        skipped_.clear();
    }
    // Grows to hold row i, keeping the rows held so far. A reader adds its
    // rows one by one: growing fourfold moves each row about a third of a
    // time on average.
    void Grow(int i) {
        if (i >= capacity_) {
            const int capacity = std::min(std::max({i + 1, 4 * capacity_, 4}), engine::BodySlots);
            auto rows = std::make_unique<T[]>(static_cast<std::size_t>(capacity));
            std::move(rows_.get(), rows_.get() + size_, rows.get());
            rows_ = std::move(rows);
            capacity_ = capacity;
        }
        if (i > size_) {
            skipped_.resize(static_cast<std::size_t>(i) + 1, false);
            std::fill(skipped_.begin() + size_, skipped_.begin() + i, true);
        }
        size_ = i + 1;
    }

    std::unique_ptr<T[]> rows_;
    int size_ = 0, capacity_ = 0;
    std::vector<bool> skipped_;  // empty while no row was skipped
};

// The bodies of a situation: the columns, objects, focusobj and AnyOrientMode
// of engine::BodyTable, each column holding the rows the value carries.
struct BodyRows : engine::BodyColumnSet<RowColumn> {
    int objects = 0;
    bool AnyOrientMode = false;
    int focusobj = 0;

    BodyRows() { objname.Set(0, "Floating"); }
    bool IsBody(long long i) const { return i >= 1 && i <= objects; }
};

// The program's bodies 0..objects, every column, with its count, focus and
// orientation flag: the rows past the count belong to no situation.
BodyRows RowsOf(const engine::BodyTable& t);

// For rows first..last of every column pick(column) takes: each row the
// value holds into the program's table. A row it does not hold keeps the
// program's.
template <class Pick>
void PutRows(const BodyRows& from, engine::BodyTable& to, int first, int last, Pick&& pick) {
    first = std::max(first, 0);
    last = std::min(last, engine::MaxBodyIndex);
    engine::ForEachBodyColumnOf<BodyRows, engine::BodyTable>([&](const auto& source, const auto& target) {
        if (!pick(source)) return;
        const auto& column = from.*source.member;
        auto& into = to.*target.member;
        for (int b = first; b <= last; ++b)
            if (column.Holds(b)) into[b] = column[b];
    });
}

}  // namespace files
