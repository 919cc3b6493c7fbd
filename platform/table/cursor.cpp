/*
 * Walks a table in record-number or tag order and writes changes directly or through a buffer.
 * pos_ is the place: positive for a record number, negative for a buffered new row, 0 for no
 * record. Moves by first, skip, go_to and seek begin with leave_row, which may write the pending
 * row, then refresh, which discards positions and buffers if the file was rewritten. Changes meet
 * in change, which calls write_now when buffering is off and otherwise edits rows_ or new_rows_.
 * write_back later takes locks, compares records with their originals, commits and clears the
 * buffer.
 */
#include "platform/table/cursor.h"

#include <cstring>

namespace vexo::table {

namespace {

// Modes that lock a record at its first change; the others wait until write-back.
bool pessimistic(Buffering b) { return b == Buffering::RowPessimistic || b == Buffering::TablePessimistic; }
// Modes in which moving off a changed row writes it; otherwise changes wait for an explicit
// write_back.
bool row_buffering(Buffering b) { return b == Buffering::RowPessimistic || b == Buffering::RowOptimistic; }

}  // namespace

Result<Cursor> Cursor::open(const std::string& path, OpenMode mode) {
    auto opened = Table::open(path, mode);
    if (!opened.ok()) return opened.error();
    Cursor c;
    c.t_ = std::move(opened->table);
    c.locker_ = std::move(opened->locker);
    c.mode_ = mode;
    c.generation_ = c.t_->generation();
    c.blank_ = c.t_->schema().blank_record();
    // An empty table is no error here: first succeeds with both eof_ and bof_ set.
    VEXO_TRY(c.go_top());
    return c;
}

// The new cursor shares the table but takes over no order, filter, buffered change or lock. For an
// exclusive table locker_ stays unset, which the lock methods take as nothing to lock.
Result<Cursor> Cursor::again() const {
    Cursor c;
    c.t_ = t_;
    c.mode_ = mode_;
    if (!t_->exclusive()) {
        auto l = t_->new_locker();
        if (!l.ok()) return l.error();
        c.locker_ = std::move(*l);
    }
    c.generation_ = t_->generation();
    c.blank_ = t_->schema().blank_record();
    VEXO_TRY(c.go_top());
    return c;
}

Cursor::Cursor(Cursor&&) noexcept = default;
Cursor& Cursor::operator=(Cursor&&) noexcept = default;
Cursor::~Cursor() = default;

// Buffered changes are dropped, not written, so write_back must come first to keep them. revert
// has to run before the resets because it gives back locks through locker_ and may reread through
// t_.
void Cursor::close() {
    revert();
    locker_.reset();
    t_.reset();
}

// Buffered new rows are not counted. A failed refresh is ignored, and a refresh that finds the
// file rewritten also moves this cursor to the end.
uint32_t Cursor::record_count() {
    (void)refresh();
    return t_->count();
}

Status Cursor::refresh() {
    VEXO_TRY(t_->sync());
    if (t_->generation() != generation_) {
        // The file was rewritten (pack, sort, structure change): old positions mean nothing.
        generation_ = t_->generation();
        blank_ = t_->schema().blank_record();
        rows_.clear();
        new_rows_.clear();
        // Record numbers start at 1, so 0 matches no request and load must copy anew.
        cur_recno_ = 0;
        at_end();
    }
    return {};
}

// Callers stop on its error, so a failed write keeps the cursor on the changed row with its buffer
// intact. It must run before pos_ is used, since writing a new row replaces its negative position
// with a record number.
Status Cursor::leave_row() {
    if (row_buffering(buffering_) && has_changes()) return write_back();
    return {};
}

// Keeps one record in cur_ and copies again only when the number or the stamp differs. With fresh
// the table's stamp() must still match; without it a matching view_stamp() is enough, which is
// what the field getters use.
bool Cursor::load(uint32_t recno, bool fresh) const {
    if (recno == cur_recno_ && (fresh ? t_->stamp() == cur_stamp_ : t_->view_stamp() == cur_view_)) return true;
    if (!t_->copy(recno, cur_, cur_stamp_, cur_error_)) {
        // A failed copy must not pass for a cached record at the next call.
        cur_recno_ = 0;
        return false;
    }
    cur_recno_ = recno;
    cur_view_ = t_->view_stamp();
    return true;
}

// The order of lookup matters: the buffered row wins over the snapshot, and the snapshot over the
// table, so a user sees their own edits first and otherwise the record as it was on arrival.
Record Cursor::view(int64_t pos, bool fresh) const {
    if (pos > 0) {
        if (!rows_.empty()) {
            auto it = rows_.find(uint32_t(pos));
            if (it != rows_.end()) return Record(schema(), t_->memo(), it->second.image.data(), uint32_t(pos), &it->second.memos);
        }
        if (uint32_t(pos) == snapshot_recno_) return Record(schema(), t_->memo(), snapshot_.data(), uint32_t(pos));
        if (!load(uint32_t(pos), fresh)) return Record::unreadable(schema(), blank_.data(), uint32_t(pos), &cur_error_);
        return Record(schema(), t_->memo(), cur_.data(), uint32_t(pos));
    }
    if (pos < 0) {
        // New rows are numbered from -1 down: -1 is new_rows_[0], -3 is new_rows_[2].
        const Row& r = new_rows_[size_t(-pos - 1)];
        return Record(schema(), t_->memo(), r.image.data(), 0, &r.memos);
    }
    // With no current record, fields read as those of a blank record.
    return Record(schema(), t_->memo(), blank_.data(), 0);
}

Result<bool> Cursor::visible(int64_t pos) const {
    Record r = view(pos);
    if (!r.readable()) return cur_error_;
    // Hidden deleted records are turned away before the filter, so the filter is not run on them.
    if (!show_deleted_ && r.deleted()) return false;
    return !filter_ || filter_(r);
}

// In tag order the entry knows the deleted mark; the record itself is read only for a
// filter, or when this cursor holds the record as read or changed.
Result<bool> Cursor::visible_entry(const Tag& t, size_t i) const {
    uint32_t r = t.recno_at(i);
    if (filter_ || r == snapshot_recno_ || (!rows_.empty() && rows_.count(r))) return visible(r);
    return show_deleted_ || !t.deleted_at(i);
}

// Holds the record as it stood when the cursor arrived. change takes it as the row's original, so
// write-back detects another user's edit made since arrival, not just since the first change.
Status Cursor::take_snapshot() {
    // Cleared first, so that a failed load, or buffering switched off, leaves no old snapshot for
    // view to return.
    snapshot_recno_ = 0;
    if (buffering_ == Buffering::None || pos_ <= 0 || eof_) return {};
    if (!load(uint32_t(pos_))) return cur_error_;
    snapshot_ = cur_;
    snapshot_recno_ = uint32_t(pos_);
    return {};
}

// The position has already moved when the snapshot fails, so an error from here does not mean the
// cursor stayed where it was.
Status Cursor::position(int64_t pos, const Tag* tag, size_t tag_index) {
    pos_ = pos;
    eof_ = bof_ = false;
    tag_pos_ = tag ? tag_index : SIZE_MAX;
    // Lets step tell whether the remembered index still belongs to the same state of the tag.
    if (tag) tag_version_ = tag->version();
    return take_snapshot();
}

void Cursor::at_end() {
    snapshot_recno_ = 0;
    pos_ = 0;
    eof_ = true;
    bof_ = false;
    tag_pos_ = SIZE_MAX;
}

// Steps through the table's records and then the buffered new rows; 0 is both the start value and
// the end mark. With 3 records and 2 new rows, forward from 0 gives 1, 2, 3, -1, -2, 0, and
// backward gives -2, -1, 3, 2, 1, 0.
int64_t Cursor::natural_next(int64_t pos, bool forward) const {
    int64_t n = t_->count();
    int64_t k = int64_t(new_rows_.size());
    if (forward) {
        if (pos == 0) return n > 0 ? 1 : (k > 0 ? -1 : 0);
        if (pos > 0) return pos < n ? pos + 1 : (k > 0 ? -1 : 0);
        return -pos < k ? pos - 1 : 0;
    }
    if (pos == 0) return k > 0 ? -k : n;
    if (pos < 0) return pos < -1 ? pos + 1 : n;
    return pos - 1;
}

// Finds the first visible record from either end. Tag order goes through tag entries only, so
// buffered new rows are met just in record-number order.
Status Cursor::first(bool from_bottom) {
    VEXO_TRY(leave_row());
    VEXO_TRY(refresh());
    if (order_.empty()) {
        int64_t p = natural_next(0, !from_bottom);
        for (; p != 0; p = natural_next(p, !from_bottom)) {
            auto v = visible(p);
            if (!v.ok()) return v.error();
            if (*v) break;
        }
        if (p == 0) {
            at_end();
            // Set after at_end, which clears it; both flags together mean that no record is
            // visible.
            bof_ = true;
            return {};
        }
        return position(p);
    }
    auto tag = t_->ready_tag(order_);
    if (!tag.ok()) return tag.error();
    Tag* t = *tag;
    size_t n = t->size();
    for (size_t j = 0; j < n; ++j) {
        // With 4 entries, from_bottom visits 3, 2, 1, 0.
        size_t i = from_bottom ? n - 1 - j : j;
        auto v = visible_entry(*t, i);
        if (!v.ok()) return v.error();
        if (*v) return position(t->recno_at(i), t, i);
    }
    at_end();
    bof_ = true;
    return {};
}

Status Cursor::go_top() { return first(false); }
Status Cursor::go_bottom() { return first(true); }

// Moves by one visible record without writing the pending row or refreshing first; skip and locate
// have done that before they call it.
Status Cursor::step(bool forward) {
    if (eof_) {
        if (forward) return {};
        // Stepping back from the end lands on the last visible record.
        return first(true);
    }
    if (order_.empty()) {
        int64_t p = natural_next(pos_, forward);
        for (; p != 0; p = natural_next(p, forward)) {
            auto v = visible(p);
            if (!v.ok()) return v.error();
            if (*v) break;
        }
        // Going past the last record leaves no current record, while going back past the first
        // keeps the current one and only sets bof_.
        if (p == 0) {
            if (forward) at_end();
            else bof_ = true;
            return {};
        }
        return position(p);
    }
    auto tag = t_->ready_tag(order_);
    if (!tag.ok()) return tag.error();
    Tag* t = *tag;
    size_t i = SIZE_MAX;
    if (pos_ > 0) {
        // The remembered index serves only if the tag is unchanged and the entry still names this
        // record. After go_to or set_order it is SIZE_MAX, which fails the first test and leads to
        // a search.
        if (tag_pos_ < t->size() && tag_version_ == t->version() && t->recno_at(tag_pos_) == uint32_t(pos_)) i = tag_pos_;
        else i = t->position_of(uint32_t(pos_));
    }
    if (i >= t->size()) {
        // The current record is not in the tag (a buffered new one): start from an end.
        if (forward) at_end();
        else return first(true);
        return {};
    }
    if (forward) {
        for (size_t j = i + 1; j < t->size(); ++j) {
            auto v = visible_entry(*t, j);
            if (!v.ok()) return v.error();
            if (*v) return position(t->recno_at(j), t, j);
        }
        at_end();
        return {};
    }
    // The test comes before the decrement, so the unsigned index cannot wrap: from i = 2 it visits
    // 1 and 0, from i = 0 nothing.
    for (size_t j = i; j-- > 0;) {
        auto v = visible_entry(*t, j);
        if (!v.ok()) return v.error();
        if (*v) return position(t->recno_at(j), t, j);
    }
    bof_ = true;
    // The cursor stays on its record, so the index is kept for the next step, even if it was just
    // found by search.
    tag_pos_ = i;
    tag_version_ = t->version();
    return {};
}

// Running into either end is not an error: skip(10) with 3 records left stops at eof_. skip(0)
// does not move but still writes a pending row in the row modes and refreshes.
Status Cursor::skip(int64_t n) {
    VEXO_TRY(leave_row());
    VEXO_TRY(refresh());
    bool forward = n > 0;
    for (int64_t k = forward ? n : -n; k > 0; --k) {
        VEXO_TRY(step(forward));
        if ((forward && eof_) || (!forward && bof_)) break;
    }
    return {};
}

// Goes by number alone, so it also reaches records that the filter or the deleted mark hides.
// Buffered new rows cannot be reached this way.
Status Cursor::go_to(uint32_t recno) {
    VEXO_TRY(leave_row());
    VEXO_TRY(refresh());
    if (recno < 1 || recno > t_->count())
        return Error(ErrorKind::NotFound, schema().where() + ": nincs " + std::to_string(recno) + ". rekordja");
    return position(recno);
}

// At the end this is one past the last record; on a buffered new row it is 0, as that row has no
// number yet.
uint32_t Cursor::recno() const {
    if (eof_) return t_->count() + 1;
    return pos_ > 0 ? uint32_t(pos_) : 0;
}

// The current record stays. Only the tag index is forgotten, so the next step looks the record up
// in the new order.
Status Cursor::set_order(std::string_view tag) {
    if (tag.empty()) {
        order_.clear();
        tag_pos_ = SIZE_MAX;
        return {};
    }
    auto t = t_->ready_tag(tag);
    if (!t.ok()) return t.error();
    order_ = (*t)->def().name;
    tag_pos_ = SIZE_MAX;
    return {};
}

Result<bool> Cursor::seek(const Value& key, Match match) {
    VEXO_TRY(leave_row());
    VEXO_TRY(refresh());
    found_ = false;
    if (order_.empty()) return Error(ErrorKind::Invalid, schema().where() + ": kereséshez index kell (nincs beállított sorrend)");
    auto tag = t_->ready_tag(order_);
    if (!tag.ok()) return tag.error();
    Tag* t = *tag;
    auto target = t->target(key, match);
    if (!target.ok()) return target.error();
    // Starts at the first entry not below the target and passes over hidden ones as long as the
    // key matches. If the first of two equal keys is a hidden deleted record, the second is found;
    // if none is visible, the cursor goes to the end.
    for (size_t i = t->lower_bound(*target); t->matches(i, *target); ++i) {
        auto v = visible_entry(*t, i);
        if (!v.ok()) return v.error();
        if (*v) {
            VEXO_TRY(position(t->recno_at(i), t, i));
            found_ = true;
            return true;
        }
    }
    at_end();
    return false;
}

// Without from_top the search begins after the current record, so repeated calls find one match
// after another. The steps keep to the order and the filter; with no match the cursor is left at
// the end.
Result<bool> Cursor::locate(const Predicate& p, bool from_top) {
    found_ = false;
    if (from_top) VEXO_TRY(go_top());
    else VEXO_TRY(skip(1));
    while (!eof_) {
        Record r = view(pos_);
        if (!r.readable()) return cur_error_;
        if (p(r)) {
            found_ = true;
            return true;
        }
        VEXO_TRY(step(true));
    }
    return false;
}

Result<Value> Cursor::get(std::string_view name) const {
    int i = schema().find(name);
    if (i < 0) return Error(ErrorKind::NotFound, schema().where() + ": nincs " + std::string(name) + " nevű mezője");
    return get(i);
}

Result<Value> Cursor::get(int field) const { return view(eof_ ? 0 : pos_, false).get(field); }

Record Cursor::record() const { return view(eof_ ? 0 : pos_, false); }

bool Cursor::deleted() const { return !eof_ && view(pos_, false).deleted(); }

// ---- writes ----

Result<std::vector<std::pair<int, Value>>> Cursor::resolve(const FieldValues& values) const {
    std::vector<std::pair<int, Value>> out;
    out.reserve(values.size());
    for (auto& [name, v] : values) {
        int i = schema().find(name);
        if (i < 0) return Error(ErrorKind::NotFound, schema().where() + ": nincs " + name + " nevű mezője");
        out.emplace_back(i, v);
    }
    return out;
}

// Ordinary fields are encoded into the image at once. A memo value waits in row.memos until
// flush_memos, since its block number is not known before it is written.
Status Cursor::apply(Row& row, int field, const Value& v) const {
    const Field& f = schema().field(field);
    if (!f.memo()) return schema().encode(f, v, row.image.data());
    if (v.is_null()) {
        if (!f.nullable) return Error(ErrorKind::Invalid, schema().where() + " " + f.name + " mezője nem fogad el üres (NULL) értéket");
    } else if (auto d = memo_data(schema(), f, v); !d.ok()) {
        return d.error();
    }
    row.memos[field] = v;
    return {};
}

// Writes the waiting memo values and puts their block numbers into the image, so it must run
// before the image is committed. The list is cleared only at the end; after a failure it is still
// whole.
Status Cursor::flush_memos(Row& row) {
    for (auto& [field, v] : row.memos) {
        const Field& f = schema().field(field);
        if (v.is_null()) {
            VEXO_TRY(schema().encode(f, v, row.image.data()));
            continue;
        }
        auto data = memo_data(schema(), f, v);
        if (!data.ok()) return data.error();
        // Empty memo data gets no block; the field then holds 0.
        uint32_t block = 0;
        if (!data->bytes.empty()) {
            auto b = t_->write_memo(locker(), data->bytes, data->binary);
            if (!b.ok()) return b.error();
            block = *b;
        }
        VEXO_TRY(schema().encode(f, Value(int64_t(block)), row.image.data()));
    }
    row.memos.clear();
    return {};
}

// True means that this call took the lock and the caller must give it back. False is no failure:
// there is no locker, or the table lock, a caller's record lock or the buffered row already covers
// the record.
Result<bool> Cursor::acquire_record(uint32_t recno) {
    if (!locker_ || table_locked_ || record_locks_.count(recno)) return false;
    auto it = rows_.find(recno);
    if (it != rows_.end() && it->second.locked) return false;
    VEXO_TRY(locker_->lock(lockbyte::record(recno), 1, true, lock_wait(),
                           "A(z) " + schema().file_name() + " tábla " + std::to_string(recno) + ". rekordja"));
    return true;
}

// Leaves the lock alone while the table lock or a caller's record lock still needs it. Buffered
// rows are not looked at, so callers must first make sure that none relies on this lock.
void Cursor::release_record(uint32_t recno) {
    if (locker_ && !table_locked_ && !record_locks_.count(recno)) locker_->unlock(lockbyte::record(recno), 1);
}

void Cursor::blank_out(Row& row, int field) const {
    const Field& f = schema().field(field);
    std::memcpy(row.image.data() + f.offset, blank_.data() + f.offset, size_t(f.width));
    // Otherwise flush_memos would put the waiting value over the blank.
    row.memos.erase(field);
}

// A negative deleted_mark leaves the mark alone, 0 clears it, 1 sets it; a negative blank_field
// blanks nothing. Once the record lock is had, errors are carried in st instead of returned, so
// that both locks are given back at the end.
Status Cursor::write_now(const std::vector<std::pair<int, Value>>& values, int deleted_mark, int blank_field) {
    uint32_t r = uint32_t(pos_);
    auto took = acquire_record(r);
    if (!took.ok()) return took.error();
    // Read under the lock, so that another user's change to other fields is kept.
    Row row;
    auto read = t_->read(r, row.image);
    Status st = read.ok() ? Status() : Status(read.error());
    for (auto& [f, v] : values)
        if (st.ok()) st = apply(row, f, v);
    if (st.ok() && blank_field >= 0) blank_out(row, blank_field);
    if (st.ok() && deleted_mark >= 0) row.image[0] = deleted_mark ? '*' : ' ';
    // Every lock before anything is written: the commit lock before the memo blocks too.
    bool committing = false;
    if (st.ok() && locker_) {
        st = t_->lock_commit(*locker_, lock_wait());
        committing = st.ok();
    }
    if (st.ok()) st = flush_memos(row);
    if (st.ok()) {
        auto done = t_->commit(locker(), {{r, row.image}}, {});
        if (!done.ok()) st = done.error();
    }
    if (committing) t_->unlock_commit(*locker_);
    if (*took) release_record(r);
    return st;
}

// Without buffering the change is written at once. Otherwise the first change to a table record
// makes an entry in rows_ with its original image, and later changes build on that entry.
Status Cursor::change(const std::vector<std::pair<int, Value>>& values, int deleted_mark, int blank_field) {
    if (mode_ == OpenMode::ReadOnly) return Error(ErrorKind::Io, schema().where() + " csak olvasásra van megnyitva");
    if (eof_ || pos_ == 0) return Error(ErrorKind::NotFound, schema().where() + ": nincs aktuális rekord (a tábla végén áll)");
    if (buffering_ == Buffering::None) return write_now(values, deleted_mark, blank_field);
    Row* row;
    bool fresh = false;
    if (pos_ < 0) {
        row = &new_rows_[size_t(-pos_ - 1)];
    } else {
        auto it = rows_.find(uint32_t(pos_));
        if (it == rows_.end()) {
            Row r;
            if (snapshot_recno_ == uint32_t(pos_)) {
                r.original = snapshot_;
            } else {
                if (!load(uint32_t(pos_))) return cur_error_;
                r.original = cur_;
            }
            r.image = r.original;
            if (pessimistic(buffering_)) {
                auto took = acquire_record(uint32_t(pos_));
                if (!took.ok()) return took.error();
                r.locked = *took;
                // Having the lock is not enough: the record may have changed between the cursor's
                // reading it and the lock, so it is read again and must equal the original byte
                // for byte.
                std::string now;
                auto read = t_->read(uint32_t(pos_), now);
                if (!read.ok() || now != r.original) {
                    if (r.locked) release_record(uint32_t(pos_));
                    if (!read.ok()) return read.error();
                    return Error(ErrorKind::Conflict, schema().where() + " " + std::to_string(pos_) + ". rekordját közben más módosította");
                }
            }
            it = rows_.emplace(uint32_t(pos_), std::move(r)).first;
            fresh = true;
        }
        row = &it->second;
    }
    // Values go into a copy, so if the second of two is refused, the first does not remain in the
    // buffer.
    Row next = *row;
    Status st;
    for (auto& [f, v] : values)
        if (st.ok()) st = apply(next, f, v);
    if (!st.ok()) {
        // An entry made by this very call is taken out again with its lock; an older one stays
        // with its earlier changes.
        if (fresh) {
            if (row->locked) release_record(uint32_t(pos_));
            rows_.erase(uint32_t(pos_));
        }
        return st;
    }
    if (blank_field >= 0) blank_out(next, blank_field);
    if (deleted_mark >= 0) next.image[0] = deleted_mark ? '*' : ' ';
    *row = std::move(next);
    return {};
}

Status Cursor::set(std::string_view name, Value v) {
    int i = schema().find(name);
    if (i < 0) return Error(ErrorKind::NotFound, schema().where() + ": nincs " + std::string(name) + " nevű mezője");
    return set(i, std::move(v));
}

Status Cursor::set(int field, Value v) {
    if (field < 0 || field >= schema().field_count())
        return Error(ErrorKind::NotFound, schema().where() + ": nincs " + std::to_string(field + 1) + ". mezője");
    return change({{field, std::move(v)}}, -1);
}

Status Cursor::set_blank(std::string_view name) {
    int i = schema().find(name);
    if (i < 0) return Error(ErrorKind::NotFound, schema().where() + ": nincs " + std::string(name) + " nevű mezője");
    return change({}, -1, i);
}

Status Cursor::replace(const FieldValues& values) {
    auto r = resolve(values);
    if (!r.ok()) return r.error();
    return change(*r, -1);
}

// The record stays in the table; only its first byte changes, to '*' here and back to a space in
// recall.
Status Cursor::delete_record() { return change({}, 1); }
Status Cursor::recall() { return change({}, 0); }

Status Cursor::append(const FieldValues& values) {
    auto resolved = resolve(values);
    if (!resolved.ok()) return resolved.error();
    return append_fields(*resolved);
}

Status Cursor::append_fields(const std::vector<std::pair<int, Value>>& values, bool deleted) {
    if (mode_ == OpenMode::ReadOnly) return Error(ErrorKind::Io, schema().where() + " csak olvasásra van megnyitva");
    VEXO_TRY(leave_row());
    VEXO_TRY(refresh());
    Row row;
    // Fields that are not given keep their blank content.
    row.image = blank_;
    for (auto& [f, v] : values) {
        if (f < 0 || f >= schema().field_count())
            return Error(ErrorKind::NotFound, schema().where() + ": nincs " + std::to_string(f + 1) + ". mezője");
        VEXO_TRY(apply(row, f, v));
    }
    if (deleted) row.image[0] = '*';
    if (buffering_ != Buffering::None) {
        new_rows_.push_back(std::move(row));
        // The row just added is the last one: the third buffered row gets position -3.
        return position(-int64_t(new_rows_.size()));
    }
    bool took = false;
    if (locker_ && !append_locked_ && !table_locked_) {
        VEXO_TRY(locker_->lock(lockbyte::kAppend, 1, true, lock_wait(), "A(z) " + schema().file_name() + " tábla bővítése"));
        took = true;
    }
    Status st = flush_memos(row);  // memo blocks first, the record after them
    // A memo failure is carried in the result, so the append lock is given back before the return.
    Result<uint32_t> r = st.ok() ? t_->commit(locker(), {}, {row.image}) : Result<uint32_t>(st.error());
    if (took) locker_->unlock(lockbyte::kAppend, 1);
    if (!r.ok()) return r.error();
    return position(*r);
}

// ---- locks ----

Status Cursor::lock_record(uint32_t recno) {
    uint32_t r = recno ? recno : (pos_ > 0 && !eof_ ? uint32_t(pos_) : 0);
    if (r == 0) return Error(ErrorKind::NotFound, schema().where() + ": nincs zárolható aktuális rekord");
    auto took = acquire_record(r);
    if (!took.ok()) return took.error();
    // Noted even if a buffered row already holds the lock, so that it outlives that row's
    // write-back or revert. Under the table lock nothing is noted.
    if (locker_ && !table_locked_) record_locks_.insert(r);
    return {};
}

void Cursor::unlock_record(uint32_t recno) {
    uint32_t r = recno ? recno : (pos_ > 0 ? uint32_t(pos_) : 0);
    if (!record_locks_.erase(r)) return;
    auto it = rows_.find(r);
    // A buffered row may still need the lock; it is then given back when the row is written or
    // reverted.
    if (it == rows_.end() || !it->second.locked) release_record(r);
}

Status Cursor::lock_append() {
    if (!locker_ || append_locked_ || table_locked_) return {};
    VEXO_TRY(locker_->lock(lockbyte::kAppend, 1, true, lock_wait(),
                           "A(z) " + schema().file_name() + " tábla bővítése"));
    append_locked_ = true;
    return {};
}

void Cursor::unlock_append() {
    if (!append_locked_) return;
    append_locked_ = false;
    // Under the table lock the byte stays locked, and unlock_all gives it back.
    if (!table_locked_) locker_->unlock(lockbyte::kAppend, 1);
}

Status Cursor::lock_table() {
    if (!locker_ || table_locked_) return {};
    VEXO_TRY(locker_->lock(lockbyte::kTableStart, lockbyte::kTableLength, true, lock_wait(),
                           "A(z) " + schema().file_name() + " tábla"));
    table_locked_ = true;
    return {};
}

// One unlock of the table range stands for the record and append locks too, so their marks are
// cleared with it. Buffered changes stay; write-back locks their records again and still compares
// them with the originals.
void Cursor::unlock_all() {
    if (!locker_) return;
    locker_->unlock(lockbyte::kTableStart, lockbyte::kTableLength);
    table_locked_ = append_locked_ = false;
    record_locks_.clear();
    for (auto& [r, row] : rows_) row.locked = false;
}

// ---- buffering ----

Status Cursor::set_buffering(Buffering b) {
    if (has_changes()) return Error(ErrorKind::Invalid, schema().where() + ": függő módosítások mellett a pufferelés nem váltható");
    buffering_ = b;
    // Coming from no buffering, the current record has no snapshot yet; going to none, the old one
    // must be dropped.
    return take_snapshot();
}

// Table buffering may hold many rows, and they go out in one commit. Only after it succeeds is the
// buffer cleared; on failure the rows stay for a retry.
Status Cursor::write_back() {
    if (!has_changes()) return {};
    Pending p;
    Status st = prepare_write_back(p);
    uint32_t first = 0;
    if (st.ok()) {
        auto done = t_->commit(locker(), p.edits, p.appends);
        if (done.ok()) first = *done;
        else st = done.error();
    }
    // After a failed prepare the locks are already given back and the lists empty, so this second
    // call does nothing.
    release_write_back(p);
    if (!st.ok()) return st;
    return finish_write_back(first);
}

// On success the locks are still held, and the caller must commit and then call
// release_write_back; on failure they have been released here.
Status Cursor::prepare_write_back(Pending& p) {
    // Every lock first: the records, the append lock, the commit lock; nothing is written
    // before all of them are had.
    for (auto& [r, row] : rows_) {
        auto t = acquire_record(r);
        if (!t.ok()) {
            release_write_back(p);
            return t.error();
        }
        // Only locks taken now are listed. Those a pessimistic row already held stay with it, even
        // if the write fails.
        if (*t) p.took.push_back(r);
    }
    // Under the locks: every record must still be as it was read.
    std::string now;
    for (auto& [r, row] : rows_) {
        auto read = t_->read(r, now);
        if (!read.ok()) {
            release_write_back(p);
            return read.error();
        }
        if (now != row.original) {
            release_write_back(p);
            return Error(ErrorKind::Conflict, schema().where() + " " + std::to_string(r) + ". rekordját közben más módosította");
        }
    }
    if (!new_rows_.empty() && locker_ && !append_locked_ && !table_locked_) {
        if (auto st = locker_->lock(lockbyte::kAppend, 1, true, lock_wait(), "A(z) " + schema().file_name() + " tábla bővítése"); !st.ok()) {
            release_write_back(p);
            return st;
        }
        p.took_append = true;
    }
    if (!rows_.empty() && locker_) {
        if (auto st = t_->lock_commit(*locker_, lock_wait()); !st.ok()) {
            release_write_back(p);
            return st;
        }
        p.took_commit = true;
    }
    // All or nothing: a failure leaves the table as it was and the buffer as it is, so that a
    // retry writes each row once (memo blocks already written are pointed at again).
    Status st;
    for (auto& [r, row] : rows_) {
        if (st.ok()) st = flush_memos(row);
        p.edits.emplace_back(r, row.image);
        p.before.push_back(row.original);
    }
    for (auto& row : new_rows_) {
        if (st.ok()) st = flush_memos(row);
        p.appends.push_back(row.image);
    }
    if (!st.ok()) release_write_back(p);
    return st;
}

// Gives back only what this write took. The lists and flags are reset, so a repeated call is
// harmless.
void Cursor::release_write_back(Pending& p) {
    if (p.took_commit) t_->unlock_commit(*locker_);
    for (uint32_t r : p.took) release_record(r);
    if (p.took_append) locker_->unlock(lockbyte::kAppend, 1);
    p.took.clear();
    p.took_commit = p.took_append = false;
}

// Call only after a successful commit, as it throws the buffer away. first is the record number
// that the first appended row received.
Status Cursor::finish_write_back(uint32_t first) {
    for (auto& [r, row] : rows_)
        if (row.locked) {
            row.locked = false;
            release_record(r);
        }
    // A cursor on a new row follows it to its record number: with first = 11, position -3 becomes
    // 13.
    if (pos_ < 0 && size_t(-pos_ - 1) < new_rows_.size()) pos_ = int64_t(first) + (-pos_ - 1);
    rows_.clear();
    new_rows_.clear();
    tag_pos_ = SIZE_MAX;
    return take_snapshot();  // the record as now written
}

// Drops buffered changes and the locks their rows held; locks the caller took with lock_record
// remain.
void Cursor::revert() {
    for (auto& [r, row] : rows_)
        if (row.locked) {
            row.locked = false;
            release_record(r);
        }
    rows_.clear();
    if (!new_rows_.empty()) {
        new_rows_.clear();
        // The new row under the cursor is gone and never had a record number, so the end is the
        // only place left.
        if (pos_ < 0) at_end();
    }
    (void)take_snapshot();  // the current record is read anew (a failure shows at the next read)
}

// ---- tags ----

Status Cursor::create_tag(const TagDef& def, KeyFunction key) { return t_->add_tag(def, std::move(key)); }

Status Cursor::delete_tag(std::string_view name) {
    VEXO_TRY(t_->remove_tag(name));
    // If the tag in use can no longer be had, the cursor falls back to record-number order;
    // otherwise its next move would fail.
    if (!order_.empty() && !t_->ready_tag(order_).ok()) order_.clear();
    return {};
}

}  // namespace vexo::table
