#include "platform/tableexpr/relation.h"

#include "platform/table/tag.h"
#include "platform/tableexpr/tableexpr.h"

namespace vexo::tableexpr {

namespace {

// One part of a key: its kind (so that a text never equals a number), its length and its
// index bytes.
void append_part(const Value& v, std::string& key) {
    char kind = 'X';
    switch (v.type()) {
        case ValueType::Null: kind = '0'; break;
        case ValueType::Text: kind = 'C'; break;
        case ValueType::Number:
        case ValueType::Integer:
        case ValueType::Double: kind = 'N'; break;
        case ValueType::Date: kind = 'D'; break;
        case ValueType::DateTime: kind = 'T'; break;
        case ValueType::Logical: kind = 'L'; break;
        case ValueType::Binary: kind = 'B'; break;
    }
    std::string bytes;
    table::append_key(v, CollationKind::Machine, bytes);
    key.push_back(kind);
    const uint32_t n = uint32_t(bytes.size());
    for (int s = 24; s >= 0; s -= 8) key.push_back(char((n >> s) & 0xff));
    key += bytes;
}

// Whether a parent stands on a record: a cursor not at its end, a relation with a match, a
// view given a record. Any other source is taken to have one.
Result<bool> has_record(const expr::RecordSource& parent) {
    if (auto* c = dynamic_cast<const CursorSource*>(&parent)) return !c->cursor().eof();
    if (auto* r = dynamic_cast<const RelationSource*>(&parent)) {
        auto n = r->recno();
        if (!n) return n.error();
        return *n != 0;
    }
    if (auto* v = dynamic_cast<const RecordView*>(&parent)) return v->record() != nullptr;
    return true;
}

}  // namespace

Result<std::unique_ptr<RelationSource>> RelationSource::make(const table::Cursor& child, std::vector<std::string> child_keys,
                                                             const expr::RecordSource& parent,
                                                             const std::vector<std::string>& parent_keys) {
    if (child_keys.empty() || child_keys.size() != parent_keys.size())
        return Error(ErrorKind::Invalid, "A kapcsolat kulcsmezői nem párosíthatók");
    auto own = child.again();
    if (!own) return own.error();
    std::unique_ptr<RelationSource> r(new RelationSource(std::move(*own)));
    const table::Schema& s = r->child_.schema();
    for (const std::string& k : child_keys) {
        int i = s.find(k);
        if (i < 0) return Error(ErrorKind::NotFound, s.where() + " táblában nincs " + k + " mező");
        r->child_fields_.push_back(i);
    }
    for (const std::string& k : parent_keys) {
        auto slot = parent.find(k);
        if (!slot) return Error(ErrorKind::NotFound, "A kapcsolat szülőjében nincs " + k + " mező");
        r->parent_slots_.push_back(*slot);
    }
    r->parent_ = &parent;
    r->blank_ = s.blank_record();
    VEXO_TRY(r->reindex());
    return r;
}

Status RelationSource::reindex() {
    index_.clear();
    has_last_ = false;
    table::Table& t = child_.table();
    VEXO_TRY(t.sync());
    const uint32_t n = t.count();
    index_.reserve(n);
    std::string key;
    Value v;
    std::string kep;
    for (uint32_t r = 1; r <= n; ++r) {
        auto rr = t.read(r, kep);
        if (!rr) return rr.error();
        const table::Record& rec = *rr;
        if (rec.deleted()) continue;
        key.clear();
        for (int f : child_fields_) {
            VEXO_TRY(rec.get_into(f, v));
            append_part(v, key);
        }
        index_.emplace(key, r);  // the first record of a key stays
    }
    return {};
}

Result<bool> RelationSource::key_of_parent(std::string& key) const {
    key.clear();
    auto has = has_record(*parent_);
    if (!has) return has.error();
    if (!*has) return false;
    for (int slot : parent_slots_) {
        VEXO_TRY(parent_->read(slot, part_));
        append_part(part_, key);
    }
    return true;
}

Result<uint32_t> RelationSource::recno() const {
    auto has = key_of_parent(key_);
    if (!has) return has.error();
    if (!*has) return uint32_t(0);
    if (has_last_ && key_ == last_key_) return last_recno_;
    auto it = index_.find(key_);
    last_recno_ = it == index_.end() ? 0 : it->second;
    last_key_ = key_;
    has_last_ = true;
    return last_recno_;
}

Result<table::Record> RelationSource::record() const {
    auto r = recno();
    if (!r) return r.error();
    const table::Table& t = const_cast<table::Cursor&>(child_).table();
    if (*r == 0) return table::Record(child_.schema(), nullptr, blank_.data(), 0);
    return t.read(*r, kep_);
}

std::optional<int> RelationSource::find(std::string_view name) const {
    int i = child_.schema().find(name);
    if (i < 0) return std::nullopt;
    return i;
}

Status RelationSource::read(int slot, Value& out) const {
    auto rec = record();
    if (!rec) return rec.error();
    return rec->get_into(slot, out);
}

}  // namespace vexo::tableexpr
