#pragma once
// Index tags: the records of a table in the order of a key, kept in memory as sorted
// memcmp-comparable key bytes (collation sort keys for text), so that a seek is a binary
// search and a changed record costs one re-keying, not a rescan.
//
// A tag is a name, a key function (current record -> key value) with the key expression text
// it came from, ascending or descending, machine or Hungarian order. Equal keys keep record
// order in both directions. Text keys are compared without their trailing blanks.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/collation.h"
#include "platform/core/result.h"
#include "platform/core/value.h"
#include "platform/table/record.h"

namespace vexo::table {

struct TagDef {
    std::string name;        // tags are named after the column they are keyed on
    std::string expression;  // key expression text: a column name, or an expression for the evaluator
    bool descending = false;
    CollationKind collation = CollationKind::Machine;
};

// The key of the current record. For an expression key the evaluator supplies it.
using KeyFunction = std::function<Result<Value>(const Record&)>;

// Turns key expression text into a key function. The engine knows column names itself; the
// expression evaluator registers a compiler for everything else.
using KeyCompiler = std::function<Result<KeyFunction>(const Schema&, std::string_view expression)>;
void set_key_compiler(KeyCompiler compiler);
// A column name gives that column's value; other text goes to the registered compiler.
Result<KeyFunction> compile_key(const Schema& schema, std::string_view expression);

// Appends the memcmp-ordered bytes of a key value: text by the collation (trailing blanks
// dropped), numbers by value whatever their scale, dates and date-times by time, .F. before
// .T., null before everything. Sorts and groups of the query layer use the same bytes.
void append_key(const Value& v, CollationKind collation, std::string& out);

// How a seek compares: Prefix is xBase "exact off" (a shorter text matches the keys that begin
// with it, in the tag's collation: in Hungarian order "Cs" matches "Csaba" and "C" does not,
// letter case and accent length do not count), Exact wants the whole key.
enum class Match { Prefix, Exact };

class Tag {
public:
    // `column` names the field a plain column key reads (-1 for another key function): such
    // keys are taken on several threads when the whole tag is built.
    Tag(TagDef def, KeyFunction key, int column = -1);

    const TagDef& def() const { return def_; }
    // The key function compiled again for another table object on the same file (the entries
    // kept past the last cursor: table.cpp).
    void set_key(KeyFunction key) { key_ = std::move(key); }

    // Record recno changed (or was appended); its key is taken again at the next refresh.
    void mark(uint32_t recno);
    // Every key is taken again at the next refresh.
    void mark_all();
    bool current() const { return !stale_ && pending_.empty(); }
    // How many records a refresh up to `count` keys: every one when the tag is to be built.
    size_t to_key(uint32_t count) const {
        return stale_ ? size_t(count) : pending_.size() + (count > built_ ? size_t(count - built_) : 0);
    }

    // Brings the entries up to date for records 1..count. The source reads a record whole into
    // the buffer it is given (one per thread of a build) and gives the record over it.
    using RecordSource = std::function<Result<Record>(uint32_t recno, std::string& buffer)>;
    Status refresh(uint32_t count, const RecordSource& source);

    // Whether records 1..count hold, byte for byte, what they held when they were keyed: each
    // entry keeps a sum of its record's bytes (deleted mark and memo pointers too; 64 bits,
    // keyed by seeds drawn once per process). A record that cannot be read counts as changed.
    // The source copies a run of records whole, one after the other, into the buffer.
    using RunSource = std::function<Status(uint32_t first, uint32_t n, std::string& buffer)>;
    bool same_records(uint32_t count, size_t record_length, const RunSource& source) const;
    // The field a plain column key reads; -1 for another key function.
    int column() const { return column_; }

    size_t size() const { return order_.size(); }
    uint32_t recno_at(size_t i) const { return order_[i].recno; }
    // The record's deleted mark as of its last keying (each change of a record re-keys it).
    bool deleted_at(size_t i) const { return order_[i].deleted != 0; }
    // Index of the record's entry; size() when it has none.
    size_t position_of(uint32_t recno) const;
    // Changes whenever the entries change, so that positions can be cached.
    uint64_t version() const { return version_; }

    // A prepared seek key.
    struct Target {
        std::string bytes;   // key bytes (Prefix: of the text without its trailing blanks)
        int spaces = 0;      // trailing blanks of the search text
        bool prefix = false;
        bool levels = false; // the key bytes carry collation levels after the primary one
        uint64_t p0 = 0, p1 = 0;  // the first 16 bytes, as entries keep them
    };
    Result<Target> target(const Value& key, Match match) const;
    // The first entry, in tag order, that is not before the target.
    size_t lower_bound(const Target& t) const;
    bool matches(size_t i, const Target& t) const;

private:
    struct Entry {
        uint64_t p0 = 0, p1 = 0;  // the first 16 key bytes, big-endian: most comparisons end here
        uint32_t off = 0;
        uint32_t len = 0;
        uint32_t recno = 0;
        uint8_t deleted = 0;  // in what would be padding: the entry stays 32 bytes
    };
    static_assert(sizeof(Entry) == 32);
    struct Loc {
        uint32_t off = 0;
        uint32_t len = 0;
    };

    Status key_value(const Record& r, Value& v);
    void set_prefix(Entry& e) const;
    Status build(uint32_t count, const RecordSource& source);
    Status build_column(uint32_t count, const RecordSource& source);
    // refresh() of at most kFewChanges records.
    Status refresh_few(uint32_t count, const RecordSource& source);
    static constexpr size_t kFewChanges = 8;
    void sort_entries();
    std::string_view key(const Entry& e) const { return {arena_.data() + e.off, e.len}; }
    bool before(const Entry& a, const Entry& b) const;
    int classify(const Entry& e, const Target& t) const;  // <0 before, 0 match, >0 after (ascending sense)
    void compact();

    // Every kSample-th entry's prefix, kept beside the entries so that a seek narrows to a
    // short run of entries before it touches them; made again after the entries change.
    static constexpr size_t kSample = 32;
    struct Sample {
        uint64_t p0, p1;
    };
    mutable std::vector<Sample> samples_;
    mutable uint64_t samples_version_ = UINT64_MAX;

    TagDef def_;
    KeyFunction key_;
    int column_ = -1;
    std::string arena_;
    size_t garbage_ = 0;
    std::vector<Entry> order_;
    std::vector<Loc> loc_;       // by record number
    std::vector<uint64_t> sums_; // by record number: the sum of the record's bytes at its keying
    uint32_t built_ = 0;         // records 1..built_ have entries
    std::vector<uint32_t> pending_;
    bool stale_ = true;
    uint64_t version_ = 0;
    ValueType key_type_ = ValueType::Null;
    std::string space_;  // the key bytes of one blank, for prefix seeks
};

}  // namespace vexo::table
