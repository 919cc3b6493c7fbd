/*
 * Sums an employee's payroll records and income lines for a year and writes the totals into the
 * one-record summary table. A fill finds the employee's record numbers through Kulcsos, runs the
 * records month by month through a Terv, whose rules are already resolved to field positions, and
 * hands the sums to beir. The position of a sum in Osszeg is the position of its field in the
 * summary's field list, and that shared numbering holds the parts together. Look-ups and summing
 * move the same inner cursors, so one Osszesito serves one fill at a time.
 */
#include "payrollcore/loader/osszesito.h"

#include <filesystem>

#include "platform/table/fields.h"

namespace vexo::payroll::printlist {

namespace {

using Mod = Szabaly::Mod;
using Tabla = Szabaly::Tabla;

}  // namespace

// Built at the first call and then shared. The order matters: beir writes the sum at position i
// into the field at position i of this list.
const std::vector<table::FieldDef>& ber1_mezok() {
    static const std::vector<table::FieldDef> v = [] {
        std::vector<table::FieldDef> out;
        for (const Ber1Mezo& m : ber1_mezoi()) out.push_back({std::string(m.nev), m.tipus, m.hossz, 0});
        return out;
    }();
    return v;
}

// Looks the field names up once, so that summing needs positions only. A rule is dropped when it
// does not hold for the year, its table is not given, its target is unknown or no source is found.
// If a table has two of a rule's three sources, the rule stays with those two.
Terv Terv::keszit(Osszesites o, int ev, const table::Schema& ber, const table::Schema* berjov) {
    const Szabalyok& sz = szabalyok(o);
    Terv t;
    t.ho0_ = sz.ho0;
    for (const Szabaly& s : sz.sorok) {
        if (!s.ervenyes(ev)) continue;
        const table::Schema* schema = s.tabla == Tabla::Ber ? &ber : berjov;
        if (!schema) continue;
        Lepes l;
        l.cel = ber1_mezo(s.mezo);
        l.mod = s.mod;
        if (l.cel < 0) continue;
        for (const auto& f : s.forras)
            if (int i = schema->find(f); i >= 0) l.forras.push_back(i);
        // Taken before the test for empty sources, so a carried-over rule whose table has only
        // `hozaji` is kept and still counts in month 0.
        if (s.mod == Mod::Hozott) l.hozaji = schema->find("hozaji");
        if (l.forras.empty() && l.hozaji < 0) continue;
        (s.tabla == Tabla::Ber ? t.ber_ : t.berjov_).push_back(std::move(l));
    }
    return t;
}

Status Terv::hozzaad(const std::vector<Lepes>& lepesek, const table::Record& r, int ho, Osszeg& o) {
    Value v;
    for (const auto& l : lepesek) {
        // The index is not tested here; keszit has already dropped the steps with a negative
        // target.
        Decimal& cel = o[size_t(l.cel)];
        switch (l.mod) {
            case Mod::Osszeg:
                for (int f : l.forras) {
                    VEXO_TRY(r.get_into(f, v));
                    cel += table::number_of(v);
                }
                break;
            // The target keeps its value between calls, so this is the largest over all the months
            // and sources: 5, 9 and 7 give 9. The sums start from zero, hence negative amounts
            // never show.
            case Mod::Legnagyobb:
                for (int f : l.forras) {
                    VEXO_TRY(r.get_into(f, v));
                    Decimal d = table::number_of(v);
                    if (d > cel) cel = d;
                }
                break;
            // Month 0 brings an amount, the other months count one each when their logical field
            // is true. With 3 in `hozaji` and four true months the total is 7. Only the first
            // source found is looked at.
            case Mod::Hozott:
                if (ho == 0) {
                    if (l.hozaji >= 0) {
                        VEXO_TRY(r.get_into(l.hozaji, v));
                        cel += table::number_of(v);
                    }
                } else if (!l.forras.empty()) {
                    VEXO_TRY(r.get_into(l.forras[0], v));
                    if (v.type() == ValueType::Logical && v.logical()) cel += Decimal(1);
                }
                break;
        }
    }
    return {};
}

Status Terv::ber(const table::Record& r, int ho, Osszeg& o) const { return hozzaad(ber_, r, ho, o); }
Status Terv::berjov(const table::Record& r, Osszeg& o) const { return hozzaad(berjov_, r, 0, o); }

// ---- Kulcsos --------------------------------------------------------------------------------------

Result<Kulcsos> Kulcsos::nyit(const table::Cursor& tabla, std::string kulcs) {
    // A second cursor is opened so that the moves and the order set here do not disturb the
    // caller's.
    auto c = tabla.again();
    if (!c) return c.error();
    Kulcsos k;
    k.c_ = std::make_unique<table::Cursor>(std::move(*c));
    k.kulcs_ = std::move(kulcs);
    if (k.c_->field_index(k.kulcs_) < 0)
        return Error(ErrorKind::NotFound, "A(z) " + std::filesystem::path(tabla.path()).filename().string() +
                                              " táblában nincs " + k.kulcs_ + " mező.");
    // A failure to set the order is no error; it only sends rekordok to the index it builds
    // itself.
    k.tag_ = k.c_->set_order(k.kulcs_).ok();
    return k;
}

Result<std::vector<uint32_t>> Kulcsos::rekordok(int64_t kulcs) {
    std::vector<uint32_t> out;
    const int f = c_->field_index(kulcs_);
    Value v;
    if (tag_) {
        auto found = c_->seek(Value(Decimal(kulcs)), table::Match::Exact);
        if (!found) return found.error();
        // In tag order equal keys stand next to each other, so the walk ends at the first other
        // key.
        while (!c_->eof()) {
            const table::Record r = c_->record();
            VEXO_TRY(r.get_into(f, v));
            if (!v.is_numeric() || v.as_decimal() != Decimal(kulcs)) break;
            out.push_back(r.recno());
            VEXO_TRY(c_->skip());
        }
        // The tag gives the records in its own order; sorting restores record order, on which
        // osszegez relies to take the first income record of a month.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The whole table is read through once and the result kept as long as this object lives, so
    // records added later are not found this way. Keys are rounded to whole numbers; values that
    // are not numeric or valid are left out.
    if (!indexelt_) {
        VEXO_TRY(c_->go_top());
        while (!c_->eof()) {
            const table::Record r = c_->record();
            VEXO_TRY(r.get_into(f, v));
            if (v.is_numeric() && v.as_decimal().is_valid())
                if (auto n = v.as_decimal().round(0).to_int64()) index_[*n].push_back(r.recno());
            VEXO_TRY(c_->skip());
        }
        indexelt_ = true;
    }
    if (auto it = index_.find(kulcs); it != index_.end()) out = it->second;
    return out;
}

// ---- Osszesito ------------------------------------------------------------------------------------

Result<std::unique_ptr<Osszesito>> Osszesito::nyit(int ev, const table::Cursor& ber, const table::Cursor* berjov,
                                                    table::Cursor& ber1) {
    std::unique_ptr<Osszesito> o(new Osszesito);
    o->ev_ = ev;
    auto b = Kulcsos::nyit(ber, "sorsz");
    if (!b) return b.error();
    o->ber_.emplace(std::move(*b));
    if (berjov) {
        auto j = Kulcsos::nyit(*berjov, "sorsz");
        if (!j) return j.error();
        o->berjov_.emplace(std::move(*j));
    }
    // Only the address is kept, so the caller's summary cursor must outlive this object.
    o->ber1_ = &ber1;
    return o;
}

const Terv& Osszesito::terv(Osszesites o) {
    // Plans are made at first use, one slot for each way of summing; the enum value is the index
    // and must stay within the three slots.
    auto& t = tervek_[size_t(o)];
    if (!t)
        t = Terv::keszit(o, ev_, ber_->cursor().schema(), berjov_ ? &berjov_->cursor().schema() : nullptr);
    return *t;
}

Result<Osszeg> Osszesito::osszegez(Osszesites o, int64_t sorsz, Honapszam* h) {
    const Terv& t = terv(o);
    Osszeg ossz{};
    auto honapok = ber_->rekordok(sorsz);
    if (!honapok) return honapok.error();
    // The employee's income lines by month: the first record of each month.
    std::unordered_map<int64_t, uint32_t> jov;
    if (berjov_) {
        auto j = berjov_->rekordok(sorsz);
        if (!j) return j.error();
        table::Cursor& jc = berjov_->cursor();
        const int hof = jc.field_index("ho");
        Value v;
        for (uint32_t rn : *j) {
            VEXO_TRY(jc.go_to(rn));
            // Deleted records are left out before the month is stored, as emplace keeps the first
            // entry: a deleted record would otherwise take the place of a valid one. If records 14
            // and 30 both hold month 3, 14 is used.
            if (jc.eof() || jc.deleted() || hof < 0) continue;
            VEXO_TRY(jc.record().get_into(hof, v));
            if (v.is_numeric()) jov.emplace(v.as_decimal().round(0).to_int64().value_or(-1), rn);
        }
    }
    table::Cursor& bc = ber_->cursor();
    const int hof = bc.field_index("ho");
    const int bruttof = h ? bc.field_index("bruttober") : -1, hozajif = h ? bc.field_index("hozaji") : -1;
    if (h) *h = {};
    auto szam = [](const table::Record& r, int f) -> Result<Decimal> {
        if (f < 0) return Decimal(0);
        auto x = r.get(f);
        if (!x) return x.error();
        return x->is_numeric() && x->as_decimal().is_valid() ? x->as_decimal() : Decimal(0);
    };
    Value v;
    for (uint32_t rn : *honapok) {
        VEXO_TRY(bc.go_to(rn));
        if (bc.eof() || bc.deleted()) continue;
        const table::Record r = bc.record();
        int64_t ho = -1;
        if (hof >= 0) {
            VEXO_TRY(r.get_into(hof, v));
            if (v.is_numeric()) ho = v.as_decimal().round(0).to_int64().value_or(-1);
        }
        // The counts are taken before the month 0 filter below, so they do not depend on whether
        // this way of summing includes month 0. Of several month 0 records only the first supplies
        // `hozaji`.
        if (h && ho == 0 && !h->ho0) {
            auto n = szam(r, hozajif);
            if (!n) return n.error();
            h->ho0 = true;
            h->hozaji = *n;
        } else if (h && ho >= 1 && ho <= 12) {
            auto n = szam(r, bruttof);
            if (!n) return n.error();
            ++h->honapok;
            if (*n > Decimal(0)) ++h->fizetett;
        }
        if (ho == 0 && !t.ho0()) continue;
        if (ho < 0) continue;
        VEXO_TRY(t.ber(r, int(ho), ossz));
        // Income lines are added only beside a payroll record of the same month; lines of a month
        // without one do not enter the totals.
        if (auto it = jov.find(ho); it != jov.end()) {
            table::Cursor& jc = berjov_->cursor();
            VEXO_TRY(jc.go_to(it->second));
            VEXO_TRY(t.berjov(jc.record(), ossz));
        }
    }
    return ossz;
}

Status Osszesito::beir(table::Cursor& ber1, const Osszeg& o) {
    const auto& mezok = ber1_mezok();
    // Buffering is needed so that the fields gather in the row and a failure midway can be taken
    // back with revert.
    if (ber1.buffering() == table::Buffering::None) VEXO_TRY(ber1.set_buffering(table::Buffering::RowOptimistic));
    VEXO_TRY(ber1.go_top());
    if (ber1.eof()) {
        VEXO_TRY(ber1.append_blank());
        VEXO_TRY(ber1.go_top());
    }
    for (size_t i = 0; i < mezok.size(); ++i) {
        const int f = ber1.field_index(mezok[i].name);
        if (f < 0) continue;
        Value v;
        // Text and date fields have no sum, so they are emptied to leave nothing of the employee
        // written before.
        switch (mezok[i].type) {
            case 'C': v = Value(std::string()); break;
            case 'D': v = Value(Date()); break;
            default: v = Value(o[i]); break;
        }
        if (auto st = ber1.set(f, std::move(v)); !st.ok()) {
            ber1.revert();
            return Error(st.error().kind, "Az éves összesítő " + mezok[i].name + " mezője nem írható: " + st.error().message);
        }
    }
    if (auto st = ber1.write_back(); !st.ok()) {
        ber1.revert();
        return st;
    }
    return {};
}

Status Osszesito::tolt(Osszesites o, int64_t sorsz) {
    // The sums are complete before anything is written, so a failed read leaves the summary as it
    // was.
    auto s = osszegez(o, sorsz);
    if (!s) return s.error();
    return beir(*ber1_, *s);
}

}  // namespace vexo::payroll::printlist
