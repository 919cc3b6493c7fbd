#include "platform/table/record.h"

#include "platform/table/memo.h"

namespace vexo::table {

namespace {

// A field that cannot be read, named with its record: "A(z) x.dbf tábla 3. rekordjának f
// mezője: ..." (the decoding knows the field, not the record). Changed in place, so that a
// field's decoding returns its status with no copy or move of it (a scan decodes every field).
void locate(const Schema& s, uint32_t recno, Status& st) {
    if (st.ok() || recno == 0) return;
    const std::string where = s.where() + " ";
    const std::string& m = st.error().message;
    if (m.rfind(where, 0) != 0) return;
    st = Error(st.error().kind, where + std::to_string(recno) + ". rekordjának " + m.substr(where.size()),
               st.error().sys_errno);
}

// A field decoded, a failure named with its record. The one status returned is made in its
// place, neither copied nor moved: a scan decodes every field of every record.
Status decoded(const Schema& s, const Field& f, const char* image, uint32_t recno, Value& out) {
    Status st = s.decode(f, image, out);
    if (!st.ok()) [[unlikely]]
        locate(s, recno, st);
    return st;
}

}  // namespace

Status Record::get_into(int field, Value& out) const {
    if (fault_) return *fault_;
    if (field < 0 || field >= schema_->field_count())
        return Error(ErrorKind::NotFound, schema_->where() + ": nincs " + std::to_string(field + 1) + ". mezője");
    const Field& f = schema_->field(field);
    if (!f.memo()) return decoded(*schema_, f, image_, recno_, out);
    if (overlay_) {
        auto it = overlay_->find(field);
        if (it != overlay_->end()) {
            out = it->second;
            return {};
        }
    }
    VEXO_TRY(decoded(*schema_, f, image_, recno_, out));
    if (out.is_null()) return {};
    uint32_t block = uint32_t(out.integer());
    std::string data;
    if (block != 0) {
        if (!memo_) return Error(ErrorKind::Format, schema_->where() + " " + f.name + " mezője: hiányzik a memófájl");
        if (auto st = memo_->read(block, data); !st.ok())
            return Error(st.error().kind, st.error().message + " (" + schema_->file_name() + ", " + std::to_string(recno_) +
                                              ". rekord, " + f.name + " mező)");
    }
    if (f.type == 'G' || f.binary) {
        out = Value(Bytes{std::move(data)});
        return {};
    }
    std::string text;
    schema_->append_utf8(data, text);
    out = Value(std::move(text));
    return {};
}

Result<Value> Record::get(int field) const {
    Value v;
    VEXO_TRY(get_into(field, v));
    return v;
}

Result<Value> Record::get(std::string_view name) const {
    int i = schema_->find(name);
    if (i < 0) return Error(ErrorKind::NotFound, schema_->where() + ": nincs " + std::string(name) + " nevű mezője");
    return get(i);
}

}  // namespace vexo::table
