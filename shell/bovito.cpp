#include "shell/bovito.h"

#include "platform/years/evtabla.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/core/path.h"
#include "platform/table/cursor.h"
#include "platform/table/fields.h"
#include "platform/table/structure.h"
#include "shell/helpers.h"

namespace vexo::shell {

namespace {

using table::Cursor;
using table::FieldDef;
using table::OpenMode;

std::string lower(std::string s) {
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

struct Row {
    std::string table;  // as written in the dictionary ("PB.DBF")
    FieldDef def;
    std::string alapertek;
    bool index = false;
};

Result<Row> read_row(const Cursor& d) {
    Row r;
    auto get = [&](const char* name) -> Result<Value> {
        auto v = d.get(name);
        if (!v) return Error(v.error().kind, "A szerkezetleíró (" + d.path() + ") hibás: " + v.error().message);
        return v;
    };
    auto t = get("tablename");
    if (!t) return t.error();
    auto n = get("field_name");
    if (!n) return n.error();
    auto ty = get("field_type");
    if (!ty) return ty.error();
    auto len = get("field_len");
    if (!len) return len.error();
    auto dec = get("field_dec");
    if (!dec) return dec.error();
    auto def = get("alapertek");
    if (!def) return def.error();
    auto idx = get("index");
    if (!idx) return idx.error();
    r.table = table::trimmed_of(*t);
    r.def.name = lower(table::trimmed_of(*n));
    std::string type = table::trimmed_of(*ty);
    r.def.type = type.empty() ? ' ' : char(std::toupper(static_cast<unsigned char>(type[0])));
    r.def.width = int(len->as_decimal().to_int64().value_or(0));
    r.def.decimals = int(dec->as_decimal().to_int64().value_or(0));
    if (r.def.type != 'C' && r.def.type != 'N' && r.def.type != 'F') r.def.width = 0;  // the type's own width
    if (r.def.type == 'Y') r.def.decimals = 4;
    r.alapertek = def->is_text() ? def->text() : std::string();
    while (!r.alapertek.empty() && r.alapertek.back() == ' ') r.alapertek.pop_back();
    r.index = idx->type() == ValueType::Logical && idx->logical();
    return r;
}

// The numeric value of a default text as VAL reads it: the number it begins with, else 0.
Decimal numeric_value(std::string_view s) {
    std::string t = text::trim(s);
    size_t end = 0;
    while (end < t.size() && (std::isdigit(static_cast<unsigned char>(t[end])) || t[end] == '.' ||
                              ((t[end] == '-' || t[end] == '+') && end == 0)))
        ++end;
    while (end > 0) {
        if (auto d = Decimal::parse(t.substr(0, end))) return *d;
        --end;
    }
    return Decimal();
}

// How a newly added column is filled: from its default, or blank.
Result<table::RecordFunction> default_fill(const Row& row, const table::Schema& schema, const SchemaPass& pass) {
    const std::string& a = row.alapertek;
    if (a.empty()) return table::RecordFunction();
    if (a[0] == '&') {
        std::string e = text::trim(a.substr(1, 128));
        auto f = tableexpr::record_function(e, schema, pass.env);
        if (!f) return Error(f.error().kind, row.table + " " + row.def.name + ": " + f.error().message);
        return f;
    }
    Value v;
    switch (row.def.type) {
        case 'N': case 'F': case 'Y': case 'I': case 'B':
            v = Value(numeric_value(a));
            break;
        case 'L':
            v = Value(text::trim(a) == (pass.master ? ".T." : ".t."));
            break;
        case 'D':
            v = Value(Date::parse(a).value_or(Date()));
            break;
        default:
            v = Value(a);
            break;
    }
    auto converted = table::convert_value(v, row.def);
    if (!converted) return converted.error();
    Value fixed = *converted;
    return table::RecordFunction([fixed](const table::Record&) -> Result<Value> { return fixed; });
}

bool same_definition(const table::Field& f, const FieldDef& d) {
    if (f.type != d.type) return false;
    bool sized = d.type == 'C' || d.type == 'N' || d.type == 'F';
    return !sized || (f.width == d.width && f.decimals == d.decimals);
}

// The tag the dictionary flags on a column: named after it and keyed on it.
table::TagDef tag_of(const Row& row, CollationKind collation) {
    return {row.def.name, row.def.name, false, row.def.type == 'C' ? collation : CollationKind::Machine};
}

std::filesystem::path table_path(const SchemaPass& pass, const std::string& name) {
    return pass.target / lower(name);
}

// A table the folder lacks, made from the dictionary rows that describe it. A new table
// has no records, so creating it with all its columns at once gives what adding them one
// by one would, in one write. PB.DBF starts as a copy of the cash-desk template and
// DBFVER.DBF with its one record; their columns then go through the pass like any other.
Result<bool> create_missing(const SchemaPass& pass, const std::vector<Row>& rows, const std::filesystem::path& path) {
    const Row& row = rows.front();
    std::string upper = row.table;
    for (auto& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    // Company-year tables that start as a copy of a shipped table of the data folder, and the
    // further templates a pass names (used only where they lie in the folder).
    static const std::pair<const char*, const char*> kTemplates[] = {
        {"PB.DBF", "penztar.dbf"},      // cash desks and banks
        {"NYPJVK.DBF", "nypjvk.dbf"},      // legal-relationship codes of the pension-fund returns: to 2005,
        {"NYPJVK06.DBF", "nypjvk06.dbf"},  //   of 2006
        {"NYPJVK08.DBF", "nypjvk08.dbf"},  //   and from 2007
    };
    std::string template_file;
    for (auto& [table_name, file] : kTemplates)
        if (upper == table_name) template_file = file;
    if (auto t = pass.templates.find(upper);
        t != pass.templates.end() && exists_nocase((pass.template_folder / t->second).string()))
        template_file = t->second;
    if (!pass.master && !template_file.empty()) {
        auto tpl = Cursor::open((pass.template_folder / template_file).string(), OpenMode::ReadOnly);
        if (!tpl) return Error(tpl.error().kind, "A(z) " + template_file + " minta nem nyitható meg: " + tpl.error().message);
        table::CopyOptions all;
        all.keep_deleted = true;
        VEXO_TRY(table::copy_to(*tpl, path.string(), all));
        return false;
    }
    if (!pass.master && upper == "DBFVER.DBF") {
        VEXO_TRY(table::create_table(path.string(), {row.def}));
        auto c = Cursor::open(path.string(), OpenMode::Exclusive);
        if (!c) return c.error();
        VEXO_TRY(c->append({{row.def.name, Value(std::string("1.00"))}}));
        return false;
    }
    std::vector<FieldDef> defs;
    for (auto& r : rows) defs.push_back(r.def);
    VEXO_TRY(table::create_table(path.string(), defs));
    return true;
}

Status apply_row(const SchemaPass& pass, const Row& row, Cursor& c) {
    if (pass.wait) pass.wait(row.table);
    int at = c.field_index(row.def.name);
    if (pass.add_only) {
        if (at >= 0) return {};
        auto fill = default_fill(row, c.schema(), pass);
        if (!fill) return fill.error();
        return table::add_column(c, row.def, *fill);
    }
    if (at < 0) {
        auto fill = default_fill(row, c.schema(), pass);
        if (!fill) return fill.error();
        VEXO_TRY(table::add_column(c, row.def, *fill));
    } else if (!same_definition(c.schema().field(at), row.def)) {
        // Only a changed definition costs a rewrite; the result is the same as setting it always.
        FieldDef def = row.def;
        def.name = c.schema().field(at).name;
        VEXO_TRY(table::alter_column(c, c.schema().field(at).name, def));
    }
    if (row.index) {
        if (pass.wait) pass.wait(row.table + " - " + row.def.name + " - INDEXELÉS");
        table::TagDef tag = tag_of(row, pass.collation);
        bool have = false;
        for (auto& t : c.tags())
            if (lower(t.name) == lower(tag.name)) {
                have = lower(t.expression) == lower(tag.expression) && t.collation == tag.collation && !t.descending;
                if (!have) VEXO_TRY(c.delete_tag(t.name));
                break;
            }
        if (!have) VEXO_TRY(c.create_tag(tag));
    }
    return {};
}

// The dictionary read whole, in groups of the rows of one table (in the dictionary's order).
Result<std::vector<std::vector<Row>>> read_dictionary(const SchemaPass& pass) {
    std::vector<Row> rows;
    auto dict = Cursor::open(pass.dictionary.string(), OpenMode::ReadOnly);
    if (!dict) return dict.error();
    VEXO_TRY(dict->go_top());
    while (!dict->eof()) {
        auto row = read_row(*dict);
        if (!row) return row.error();
        VEXO_TRY(dict->skip());
        if (row->table.empty() || row->def.name.empty()) continue;
        if (!pass.only_table.empty() && lower(row->table) != lower(pass.only_table)) continue;
        rows.push_back(std::move(*row));
    }
    std::vector<std::vector<Row>> groups;
    for (size_t first = 0; first < rows.size();) {
        size_t end = first + 1;
        while (end < rows.size() && lower(rows[end].table) == lower(rows[first].table)) ++end;
        groups.emplace_back(rows.begin() + long(first), rows.begin() + long(end));
        first = end;
    }
    return groups;
}

}  // namespace

Result<std::vector<std::string>> szotar_tablai(const std::filesystem::path& dictionary) {
    SchemaPass pass;
    pass.dictionary = dictionary;
    auto groups = read_dictionary(pass);
    if (!groups) return groups.error();
    std::vector<std::string> out;
    for (auto& g : *groups)
        if (std::find_if(out.begin(), out.end(), [&](const std::string& t) { return lower(t) == lower(g.front().table); }) == out.end())
            out.push_back(g.front().table);
    return out;
}

Status schema_pass(const SchemaPass& pass) {
    // The dictionary is read whole first: the rows of one table are worked on together.
    auto groups = read_dictionary(pass);
    if (!groups) return groups.error();
    if (pass.erase_indexes) VEXO_TRY(table::erase_index_files_in_folder(pass.target.string()));
    for (const std::vector<Row>& group : *groups) {
        const std::string& name = group.front().table;
        auto path = table_path(pass, name);
        if (!exists_nocase(path.string())) {
            if (pass.add_only) continue;  // start-up only adds columns to tables that exist
            if (pass.wait) pass.wait(name);
            auto made = create_missing(pass, group, path);
            if (!made) return made.error();
            if (*made) {
                bool tags = false;
                for (auto& r : group) tags = tags || r.index;
                if (!tags) continue;  // made whole from its rows: nothing left to do
            }
        }
        auto c = Cursor::open(path.string(), OpenMode::Exclusive);
        if (!c) {
            if (c.error().kind == ErrorKind::Locked)
                return Error(ErrorKind::Locked, "A(z) " + name +
                                                    " táblát más felhasználó használja, ezért most nem bővíthető. "
                                                    "Kérje meg, hogy lépjen ki a könyvelésből, majd próbálja újra!");
            return c.error();
        }
        for (auto& row : group)
            if (auto st = apply_row(pass, row, *c); !st.ok())
                return Error(st.error().kind, "A(z) " + name + " tábla " + row.def.name + " mezője: " + st.error().message);
    }
    return {};
}

Result<std::vector<TableFault>> check_tables(const SchemaPass& pass) {
    auto groups = read_dictionary(pass);
    if (!groups) return groups.error();
    std::vector<TableFault> faults;
    for (const std::vector<Row>& group : *groups) {
        const std::string& name = group.front().table;
        auto path = table_path(pass, name);
        if (!exists_nocase(path.string())) continue;
        std::vector<table::TagDef> lost;
        {
            auto c = Cursor::open(path.string(), OpenMode::ReadOnly);
            if (!c) {
                if (c.error().kind != ErrorKind::Locked) faults.push_back({name, c.error(), false});
                continue;
            }
            for (const Row& row : group) {
                if (!row.index || c->field_index(row.def.name) < 0) continue;
                bool have = false;
                for (auto& t : c->tags()) have = have || lower(t.name) == lower(row.def.name);
                if (!have) lost.push_back(tag_of(row, pass.collation));
            }
        }
        if (lost.empty()) continue;
        auto c = Cursor::open(path.string(), OpenMode::Exclusive);
        Status built = c ? Status() : Status(c.error());
        for (auto& tag : lost) {
            if (!built.ok()) break;
            if (pass.wait) pass.wait(name + " - " + tag.name + " - INDEXELÉS");
            built = c->create_tag(tag);
        }
        if (!built.ok()) faults.push_back({name, built.error(), true});
    }
    return faults;
}

Status apply_defaults(const std::filesystem::path& dictionary, std::string_view table, table::Cursor& c, bool master,
                      const tableexpr::Environment& env) {
    auto dict = Cursor::open(dictionary.string(), OpenMode::ReadOnly);
    if (!dict) return dict.error();
    SchemaPass pass;
    pass.master = master;
    pass.env = env;
    VEXO_TRY(dict->go_top());
    while (!dict->eof()) {
        auto row = read_row(*dict);
        if (!row) return row.error();
        VEXO_TRY(dict->skip());
        if (lower(row->table) != lower(std::string(table)) || row->alapertek.empty() || c.field_index(row->def.name) < 0)
            continue;
        auto fill = default_fill(*row, c.schema(), pass);
        if (!fill) return fill.error();
        auto v = (*fill)(c.record());
        if (!v) return v.error();
        VEXO_TRY(c.set(row->def.name, *v));
    }
    return {};
}

Result<std::vector<std::string>> missing_columns(const std::filesystem::path& dictionary, std::string_view table,
                                                 const std::filesystem::path& path) {
    auto dict = Cursor::open(dictionary.string(), OpenMode::ReadOnly);
    if (!dict) return dict.error();
    auto t = Cursor::open(path.string(), OpenMode::ReadOnly);
    if (!t) return t.error();
    std::vector<std::string> missing;
    VEXO_TRY(dict->go_top());
    while (!dict->eof()) {
        auto row = read_row(*dict);
        if (!row) return row.error();
        if (lower(row->table) == lower(std::string(table)) && !row->def.name.empty() &&
            t->field_index(row->def.name) < 0)
            missing.push_back(row->def.name);
        VEXO_TRY(dict->skip());
    }
    return missing;
}

namespace {

// Sets fields of the records whose month `ho` is 2 or less; fields the table lacks are left out.
Status fix_2021(const std::filesystem::path& folder, const char* file,
                const std::vector<std::pair<std::string, std::string>>& assignments) {
    auto path = folder / file;
    if (!exists_nocase(path.string())) return {};
    auto c = Cursor::open(path.string(), OpenMode::Exclusive);
    if (!c) return c.error();
    if (c->field_index("ho") < 0) return {};
    auto where = tableexpr::record_predicate("ho <= 2", c->schema());
    if (!where) return where.error();
    for (auto& [field, expression] : assignments) {
        if (c->field_index(field) < 0) continue;
        auto value = tableexpr::record_function(expression, c->schema());
        if (!value) continue;  // a column the sum needs is missing: leave the field as it is
        VEXO_TRY(table::replace_all(*c, field, *value, *where));
    }
    return {};
}

}  // namespace

Result<std::string> folder_version(const std::filesystem::path& folder) {
    auto path = folder / "dbfver.dbf";
    if (!exists_nocase(path.string())) return std::string();
    auto c = Cursor::open(path.string(), OpenMode::ReadOnly);
    if (!c) return c.error();
    VEXO_TRY(c->go_top());
    if (c->eof()) return std::string();
    auto v = c->get("verzio");
    if (!v) return v.error();
    return table::trimmed_of(*v);
}

Status record_version(const std::filesystem::path& folder, const std::string& program_version, bool append_missing) {
    auto c = Cursor::open((folder / "dbfver.dbf").string(), OpenMode::Shared);
    if (!c) return c.error();
    VEXO_TRY(c->go_top());
    if (c->eof()) {
        if (!append_missing) return {};
        return c->append({{"verzio", Value(program_version)}});
    }
    auto v = c->get("verzio");
    if (!v) return v.error();
    std::string stored = table::trimmed_of(*v);
    if (stored.empty() || verhasonlit(verkonvert(stored), program_version) < 0)
        return c->set("verzio", Value(program_version));
    return {};
}

const char* afak_tabla(int ev) { return years::legkozelebbi(ev).afakulcsok.data(); }

Result<std::array<std::string, 12>> afanevfelt(const std::filesystem::path& data_folder, int ev) {
    std::array<std::string, 12> names;
    auto c = Cursor::open((data_folder / afak_tabla(ev)).string(), OpenMode::ReadOnly);
    if (!c) return c.error();
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        uint32_t n = c->recno();
        if (n >= 1 && n <= names.size()) {
            auto v = c->get("afanev");
            if (!v) return v.error();
            names[n - 1] = table::trimmed_of(*v);
        }
        VEXO_TRY(c->skip());
    }
    return names;
}

Status fixups_2021(const std::filesystem::path& f) {
    VEXO_TRY(fix_2021(f, "ber21.dbf", {{"bkszhja", "0"}, {"bkszhj", "0"}, {"bkszhjkk", "0"}}));
    VEXO_TRY(fix_2021(f, "repiber.dbf", {{"szhja", "0"}, {"szhj", "0"}, {"osszeslev", "kivaossz + szjaossz + eho"}}));
    VEXO_TRY(fix_2021(f, "telber.dbf", {{"szhja", "0"}, {"szhj", "0"}, {"osszeslev", "kivaossz + szjaossz + tbossz"}}));
    return {};
}

Status create_from_dictionary(const std::filesystem::path& dictionary, std::string_view table,
                              const std::filesystem::path& dest, CollationKind collation) {
    SchemaPass pass;
    pass.dictionary = dictionary;
    pass.only_table = std::string(table);
    auto groups = read_dictionary(pass);
    if (!groups) return groups.error();
    if (groups->empty())
        return Error(ErrorKind::NotFound, "A szerkezetleíró (" + dictionary.string() + ") nem írja le a(z) " +
                                              std::string(table) + " táblát");
    std::vector<FieldDef> defs;
    for (auto& r : groups->front()) defs.push_back(r.def);
    table::CreateOptions o;
    o.overwrite = true;
    VEXO_TRY(table::create_table(dest.string(), defs, o));
    auto c = Cursor::open(dest.string(), OpenMode::Exclusive);
    if (!c) return c.error();
    for (auto& r : groups->front())
        if (r.index) VEXO_TRY(c->create_tag(tag_of(r, collation)));
    return {};
}

Status bovito(const CompanyYearRun& run) {
    VEXO_TRY(schema_pass(run.pass));
    if (const years::Ev* e = years::ev(run.ev); e && e->bovito_kiegeszites) VEXO_TRY(fixups_2021(run.pass.target));
    VEXO_TRY(record_version(run.pass.target, run.program_version, false));
    if (run.pass.wait) run.pass.wait("Rendezés vége!");
    return {};
}

}  // namespace vexo::shell
