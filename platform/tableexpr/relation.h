#pragma once
// A related table's record that follows a parent's current record by key, as a relation from
// a driving table to a child table does: an expression or a report layout names the child by
// its alias (`alkalm.nev` beside a payroll record) and reads the child record whose key fields
// equal the parent's key fields at that moment.
//
//     auto ber = Cursor::open(".../ber10.dbf");
//     tableexpr::CursorSource ber_src(*ber);
//     auto alkalm = tableexpr::RelationSource::make(*alkalm_cursor, {"sorsz"}, ber_src, {"sorsz"});
//     auto berstat = tableexpr::RelationSource::make(*status_cursor, {"skod"}, **alkalm, {"alkstat"});
//     scope.add_alias("alkalm", **alkalm);   // follows every move of the ber cursor
//
// The child's records are indexed once, when the relation is made (a hash of each record's
// key; the first record of a key in record order wins; deleted records are left out), so that
// following the parent costs one lookup per new parent key, never a scan or a seek per read.
// Keys compare as index keys do: texts without their trailing blanks, numbers by value
// whatever their width and scale. Without a child record for the parent's key, or when the
// parent has none (a cursor at its end, a relation without a match, a view without a record),
// the child's fields read blank, as a cursor at the end of its table gives; a blank parent key
// never finds a child whose key happens to be blank. A relation made on a relation follows
// the chain.
//
// Records the child table gains or changes after the relation was made are seen as they are
// read (the record's current values), but the index knows only the keys it was made with:
// reindex() takes the table in again.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/expr/expr.h"
#include "platform/table/cursor.h"

namespace vexo::tableexpr {

class RelationSource : public expr::RecordSource {
public:
    // `child` gives the table (a cursor of its own is kept; the given one is not moved).
    // `child_keys` and `parent_keys` pair up, field by field; a name either side lacks is an
    // error naming the field and its table.
    static Result<std::unique_ptr<RelationSource>> make(const table::Cursor& child, std::vector<std::string> child_keys,
                                                        const expr::RecordSource& parent,
                                                        const std::vector<std::string>& parent_keys);

    std::optional<int> find(std::string_view name) const override;
    Status read(int slot, Value& out) const override;

    // The child record of the parent's current key; 0 when there is none.
    Result<uint32_t> recno() const;
    // The child's record for the parent's current key (blank fields without one).
    Result<table::Record> record() const;
    const table::Schema& schema() const { return child_.schema(); }
    // Indexes the child table again, as it is now.
    Status reindex();

private:
    RelationSource(table::Cursor child) : child_(std::move(child)) {}
    // The parent's current key; false when the parent stands on no record.
    Result<bool> key_of_parent(std::string& key) const;

    table::Cursor child_;
    std::vector<int> child_fields_;
    const expr::RecordSource* parent_ = nullptr;
    std::vector<int> parent_slots_;
    std::unordered_map<std::string, uint32_t> index_;
    std::string blank_;
    mutable std::string kep_;  // the copy record() hands out, valid until its next call
    // The last key looked up and its record, so that reads of one parent record cost one lookup.
    mutable std::string last_key_, key_;
    mutable uint32_t last_recno_ = 0;
    mutable bool has_last_ = false;
    mutable Value part_;
};

}  // namespace vexo::tableexpr
