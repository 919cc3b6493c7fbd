/*
 * Carries a VAT return from its shipped rows to the screen tables and on to the export. Opening
 * copies the rows into a working table. Each computation then starts again from those untouched
 * rows, passes the book's entries through one of two calculators and writes the amounts back
 * record by record. The result is also kept in memory, and the export is built from that copy, so
 * it needs a finished computation first. Returns with a second page also open the agricultural
 * items, where viewing, counting, editing and exporting use separate cursors on one table so that
 * none disturbs another's position.
 */
#include "vat/afabeva.h"

#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/text.h"
#include "platform/table/fields.h"
#include "shell/fields.h"
#include "shell/helpers.h"
#include "shell/mdf.h"
#include "shell/mdftelepit.h"
#include "shell/torzs.h"
#include "vat/osszesito.h"

namespace vexo::vat {

namespace fs = std::filesystem;
using table::Cursor;
using table::FieldDef;
using table::OpenMode;

namespace {

using shell::text::trim;
Value szam(const Decimal& d) { return Value(d); }
Value szam(int64_t n) { return Value(Decimal(n)); }

// Keeps the kind and the system error number and changes the text alone, so a caller that chooses
// its next step by the kind still can.
Error tabla_hiba(const Error& e, std::string_view mi) {
    return Error(e.kind, std::string(mi) + " nem nyitható meg: " + e.message, e.sys_errno);
}

std::vector<FieldDef> sor_mezok() {
    return {{"sorszam", 'C', 3}, {"sornev", 'C', 100}, {"adoalap", 'N', 14, 0}, {"adoosszeg", 'N', 14, 0}};
}
// Sums are as wide as the cash book's amounts allow, so a year's totals always fit.
std::vector<FieldDef> partner_mezok() {
    // The 40 characters of `partnev` match the limit `TetPartner` keeps.
    return {{"partkod", 'N', 8, 0},   {"partnev", 'C', 40},     {"adoszam", 'C', 13},
            {"fizdb", 'N', 10, 0},    {"fiznetto", 'N', 14, 0}, {"fizafa", 'N', 14, 0},
            {"levdb", 'N', 10, 0},    {"levnetto", 'N', 14, 0}, {"levafa", 'N', 14, 0}};
}
// `bizszam` has the 30 characters that `TetSzamla` allows. `telj` holds the VAT due date of the
// entry.
std::vector<FieldDef> szamla_mezok() {
    return {{"partkod", 'N', 8, 0}, {"bizszam", 'C', 30}, {"telj", 'D', 8}, {"netto", 'N', 14, 0}, {"afa", 'N', 14, 0},
            {"bevetel", 'L', 1}};
}

}  // namespace

std::string nincs_telepitve(const AfabevEv& ev) {
    return "A(z) " + ev.lap1 + " bevallás sorai nincsenek telepítve! " +
           shell::mdf_menu_utmutatas();
}

// Builds the object in steps and returns the first error, so a caller gets either an object with
// all the tables its member needs or none. The itemised tables exist only for members with
// itemised data, and `mgnyil_` only for returns of two or more pages; the other methods depend on
// these conditions.
Result<Afabeva> Afabeva::nyit(const AfabevEv& ev, Utak u) {
    Afabeva f;
    // Kept as an address, so the member passed in must outlive this object.
    f.ev_ = &ev;
    f.u_ = std::move(u);
    f.allapot_ = AfabevAllapot(ev.aktivalas_nyomtat);
    // The shipped rows, read once; they are never written.
    // Read under the table lock, so that rows or codes being installed are seen whole.
    Status olvasott = shell::mdf_olvas_zarolva(f.u_.adatmappa / ev.sortabla, [&](Cursor& cur) -> Status {
        Cursor* c = &cur;
        VEXO_TRY(c->go_top());
        while (!c->eof()) {
            BevSor s;
            s.sorszam = table::rtrimmed_of(*c, "sorszam");
            s.sornev = shell::field_text(*c, "sornev");
            s.sorbameg = {shell::field_text(*c, "sorbameg1"), shell::field_text(*c, "sorbameg2"),
                          shell::field_text(*c, "sorbameg3")};
            s.expalap = shell::field_text(*c, "expalap");
            s.expafa = shell::field_text(*c, "expafa");
            if (ev.tartomanyos) {
                // The ranges as stored: a code is compared with them as a text of four characters.
                s.tartomany = {table::rtrimmed_of(*c, "rovattol1"), table::rtrimmed_of(*c, "rovatig1"),
                               table::rtrimmed_of(*c, "rovattol2"), table::rtrimmed_of(*c, "rovatig2"), 9};
                // A missing, non-numeric or too large value leaves the filter at 9, which takes
                // any rate code.
                auto k = c->get("afakodok");
                if (k && k->is_numeric()) s.tartomany.afakodok = int(k->as_decimal().to_int64().value_or(9));
            }
            // The order of reading fixes the order of `ures_sorok_`, and with it the record
            // numbers of the working table filled below; `sorok_ir` relies on the two agreeing.
            f.ures_sorok_.push_back(std::move(s));
            VEXO_TRY(c->skip());
        }
        return Status{};
    });
    if (!olvasott.ok()) return tabla_hiba(olvasott.error(), "A bevallás sorainak táblája (" + ev.sortabla + ")");
    // Until the first computation the result is the rows as read, so a reader finds the full list
    // of rows from the start.
    f.eredmeny_ = f.ures_sorok_;
    auto s = shell::Munkatabla::letrehoz(sor_mezok());
    if (!s) return s.error();
    f.sorok_.emplace(std::move(*s));
    // A row made from the form program's file has no name until the user types one: the
    // return, its printout and its copy show the row's number instead.
    for (const BevSor& r : f.ures_sorok_)
        VEXO_TRY(f.sorok().append({{"sorszam", Value(r.sorszam)}, {"sornev", Value(sor_felirat(r.sorszam, r.sornev))},
                                   {"adoalap", szam(int64_t(0))}, {"adoosszeg", szam(int64_t(0))}}));
    VEXO_TRY(f.sorok().go_top());
    if (ev.tetelesadat()) {
        // The name index follows the collation of the books, so that the list on screen is sorted
        // as the user's other lists under that collation.
        auto p = shell::Munkatabla::letrehoz(partner_mezok(),
                                             {{"partkod", "partkod"}, {"partnev", "partnev", false, f.u_.rendezes}}, 2);
        if (!p) return p.error();
        f.partner_.emplace(std::move(*p));
        VEXO_TRY(f.partner_->cursor().set_order("partnev"));
        auto sz = shell::Munkatabla::letrehoz(szamla_mezok(), {}, 3);
        if (!sz) return sz.error();
        f.szamla_.emplace(std::move(*sz));
    }
    if (ev.lapok >= 2) {
        auto m = Cursor::open(f.u_.mgnyil);
        if (!m) return tabla_hiba(m.error(), "A mezőgazdasági tételek táblája (mgnyil)");
        f.mgnyil_.emplace(std::move(*m));
        // Until the first computation the page shows nothing.
        f.mgnyil_->set_filter([](const table::Record&) { return false; });
    }
    return f;
}

// Computes the period from the beginning. The calculator receives a copy of `ures_sorok_`, so
// running it twice does not add the amounts up twice. `szamitas_vege` comes last on both paths: a
// book that cannot be read or an amount that cannot be written returns earlier, and the period is
// not recorded as computed.
Status Afabeva::rendezes(const AfabevIdoszak& p, const cashbook::Haladas& h) {
    if (ures_sorok_.empty()) return Error(ErrorKind::NotFound, nincs_telepitve(*ev_));
    if (ev_->tartomanyos) {
        // The return up to 1999 reads neither the ledger codes nor the partners.
        TartomanySzamolo sz(ures_sorok_, *ev_);
        sz.nullaz();
        // `TartomanySzamolo` has no separate rule for invoices, so one callback is passed here
        // where the later returns pass two.
        VEXO_TRY(cashbook::konyv_es_szamlak(
            u_.hova, u_.hovas,
            [&](const cashbook::Bejegyzes& b) {
                sz.hozzaad(b, p);
                return Status{};
            },
            h));
        sz.lezar();
        eredmeny_ = sz.sorok();
        // The ranges give no unpaid purchase VAT.
        afaszum_ = Decimal(0);
        VEXO_TRY(sorok_ir());
        allapot_.szamitas_vege(p);
        return {};
    }
    // The codes' return rows and the partners, loaded once per computation.
    std::unordered_map<std::string, RovatBev> rovatok;
    {
        auto c = Cursor::open((u_.adatmappa / "rovatok.dbf").string(), OpenMode::ReadOnly);
        if (!c) return tabla_hiba(c.error(), "A rovatszámok táblája");
        VEXO_TRY(c->go_top());
        while (!c->eof()) {
            // The member names the column that holds the return row, so one codes table can serve
            // several years. `emplace` keeps the first record of a code that occurs twice. The
            // code is stored without trailing blanks, the form in which the calculator expects its
            // keys.
            rovatok.emplace(table::rtrimmed_of(*c, "rovatszam"),
                            RovatBev{shell::field_bool(*c, "afas"), shell::field_text(*c, ev_->rovat_oszlop)});
            VEXO_TRY(c->skip());
        }
    }
    std::unordered_set<int64_t> eva;
    std::unordered_map<int64_t, PartnerAdat> regiszter;
    {
        auto c = Cursor::open(u_.hovap, OpenMode::ReadOnly);
        if (!c) return tabla_hiba(c.error(), "A partnerek táblája");
        VEXO_TRY(c->go_top());
        while (!c->eof()) {
            auto kod = c->get("partazon");
            // A code that is missing or does not fit 64 bits becomes 0.
            int64_t k = kod ? table::decimal_of(*kod).to_int64().value_or(0) : 0;
            // A code held twice is its first record's, as a search by the code finds it.
            bool elso = regiszter.try_emplace(k, PartnerAdat{shell::field_text(*c, "partnev"), shell::field_text(*c, "partadosz")}).second;
            // The flag is taken from the same record as the name. If code 12 occurs twice and only
            // the second record is flagged, 12 does not enter `eva`.
            if (elso && shell::field_bool(*c, "eva")) eva.insert(k);
            VEXO_TRY(c->skip());
        }
    }
    // `rovatok` and `eva` are moved away and must not be used after this line; `regiszter` stays
    // here because the itemised data needs it after the pass.
    BevallasSzamolo sz(ures_sorok_, std::move(rovatok), std::move(eva), *ev_, u_.ev);
    sz.nullaz();
    std::vector<TetJelolt> jeloltek;
    const bool teteles = ev_->tetelesadat();
    // Makes the callback for cash book entries (false) or unpaid invoices (true). `szamla` is
    // captured by value because the parameter is gone once `egy` returns; the rest is captured by
    // reference and lives until the pass ends.
    auto egy = [&](bool szamla) {
        return [&, szamla](const cashbook::Bejegyzes& b) {
            if (szamla)
                sz.hozzaad_szamla(b, p);
            else
                sz.hozzaad(b, p);
            // Candidates are gathered in the same pass, so the itemised data sees exactly the
            // entries the return saw, in the same order.
            if (teteles && tetjelolt(b, p)) jeloltek.push_back(tetjelolt_of(b));
            return Status{};
        };
    };
    VEXO_TRY(cashbook::konyv_es_szamlak(u_.hova, u_.hovas, egy(false), egy(true), h, cashbook::KonyvOlvaso::kSzovegek));
    sz.lezar();
    eredmeny_ = sz.sorok();
    afaszum_ = sz.afaszum();
    VEXO_TRY(sorok_ir());
    if (teteles) {
        teteles_ = tetelesafa(jeloltek, regiszter, Collation::get(u_.rendezes));
        VEXO_TRY(teteles_ir());
    }
    allapot_.szamitas_vege(p);
    return {};
}

// Writes by position: element 0 goes to record 1, element 2 to record 3. This holds while the
// calculators keep the order of the rows and nothing adds, removes or reorders records in the
// working table. The number and the name of the row stay as `nyit` wrote them.
Status Afabeva::sorok_ir() {
    Cursor& c = sorok();
    uint32_t r = 1;
    for (const BevSor& s : eredmeny_) {
        VEXO_TRY(c.go_to(r++));
        Status st = c.replace({{"adoalap", szam(s.adoalap)}, {"adoosszeg", szam(s.adoosszeg)}});
        // The message names the row, so the user can tell which amount could not be stored.
        if (!st.ok()) return shell::sor_tulcsordul(st, "a(z) " + s.sorszam + " sor");
    }
    return c.go_top();
}

// Both tables are emptied before filling, so nothing of an earlier period remains. At the end the
// invoices are narrowed to the partner on which the list opens.
Status Afabeva::teteles_ir() {
    VEXO_TRY(partner_->urit());
    VEXO_TRY(szamla_->urit());
    Cursor& pc = partner_->cursor();
    for (const TetPartner& t : teteles_.partnerek) {
        Status st = pc.append({{"partkod", szam(t.partkod)}, {"partnev", Value(t.partnev)}, {"adoszam", Value(t.adoszam)},
                               {"fizdb", szam(t.fizdb)}, {"fiznetto", szam(t.fiznetto)}, {"fizafa", szam(t.fizafa)},
                               {"levdb", szam(t.levdb)}, {"levnetto", szam(t.levnetto)}, {"levafa", szam(t.levafa)}});
        if (!st.ok()) return shell::sor_tulcsordul(st, "a(z) " + t.partnev + " partner sora");
    }
    Cursor& sc = szamla_->cursor();
    for (const TetSzamla& s : teteles_.szamlak) {
        Status st = sc.append({{"partkod", szam(s.partkod)}, {"bizszam", Value(s.bizszam)}, {"telj", Value(s.telj)},
                               {"netto", szam(s.netto)}, {"afa", szam(s.afa)}, {"bevetel", Value(s.bevetel)}});
        if (!st.ok()) return shell::sor_tulcsordul(st, "a(z) " + s.bizszam + " számla sora");
    }
    VEXO_TRY(pc.go_top());
    // Under the name order set in `nyit` the top record is the first partner by name, not the
    // first one appended. With no partner the filter gets 0.
    int64_t elso = 0;
    if (!pc.eof()) elso = table::decimal_of(*pc.get("partkod")).to_int64().value_or(0);
    szamlak_szur(elso);
    return {};
}

// Does nothing for a member without itemised data, so the form may call it for any year.
void Afabeva::szamlak_szur(int64_t partkod) {
    if (!szamla_) return;
    Cursor& c = szamla_->cursor();
    // The code is captured by value because the filter goes on running after this call has
    // returned.
    c.set_filter([partkod](const table::Record& r) {
        auto v = r.get("partkod");
        return v && table::decimal_of(*v) == Decimal(partkod);
    });
    (void)c.go_top();
}

namespace {

// Page 2's condition: the items whose return date lies in the period, of the kind.
std::function<bool(const table::Record&)> mg_feltetel(const AfabevIdoszak& p, bool ertekesites) {
    return [p, ertekesites](const table::Record& r) {
        auto d = r.get("bevdatum");
        auto k = r.get("bevkia");
        // A missing or non-logical `bevkia` counts as false, so such an item is listed among the
        // purchases.
        bool kia = k && k->type() == ValueType::Logical && k->logical();
        return d && p.benne(table::date_of(*d)) && kia == ertekesites;
    };
}

}  // namespace

void Afabeva::mg_szur(const AfabevIdoszak& p, bool ertekesites) {
    // Remembered even when there is no table, because `mg_darab` builds the same condition again
    // on its own cursor.
    mg_idoszak_ = p;
    mg_ertekesites_ = ertekesites;
    if (!mgnyil_) return;
    mgnyil_->set_filter(mg_feltetel(p, ertekesites));
    (void)mgnyil_->go_top();
}

// Counts what the page shows by walking a second cursor, so the selected line of the page does not
// move. Before the first `mg_szur` the answer is 0, in step with the filter set in `nyit` that
// lets nothing through.
Result<int> Afabeva::mg_darab() {
    if (!mgnyil_) return 0;
    auto c = mgnyil_->again();
    if (!c) return c.error();
    Cursor m = std::move(*c);
    if (mg_idoszak_) {
        m.set_filter(mg_feltetel(*mg_idoszak_, mg_ertekesites_));
    } else {
        m.set_filter([](const table::Record&) { return false; });
    }
    int n = 0;
    VEXO_TRY(m.go_top());
    while (!m.eof()) {
        ++n;
        VEXO_TRY(m.skip());
    }
    return n;
}

// Needs a return with a second page. The order chosen here is also the order of the exported
// items, since `mg_tetelek` takes it over.
Status Afabeva::mg_rendez(std::string_view tag) { return mgnyil_->set_order(tag); }

// The 14 places are a fixed layout shared with `mg_tomb` and `mg_mezok`; moving one means changing
// all three. Place 1 is a choice, 1 for a sale and 2 for a purchase. A new item starts as a sale
// with today's date in both date places, 6 and 13.
std::vector<Value> Afabeva::mg_uj_tomb(const Date& ma) const {
    std::vector<Value> t(14, Value());
    t[0] = Value("");
    t[1] = Value(Decimal(1));
    t[2] = Value("");
    t[3] = Value(Decimal(0));
    t[4] = Value("");
    t[5] = Value("");
    t[6] = Value(ma);
    t[7] = Value("");
    t[8] = Value("");
    t[9] = Value(Decimal(0));
    t[10] = Value(Decimal(0));
    t[11] = Value(false);
    t[12] = Value(Decimal(1));
    t[13] = Value(ma);
    return t;
}

// Starts an edit. The cursor stays open in `mg_modosito_` with the row as read, and `mg_ment`
// saves through that same cursor, which lets optimistic buffering notice a change made by another
// user in the meantime.
Result<std::vector<Value>> Afabeva::mg_tomb(uint32_t recno) {
    auto c = mgnyil_->again();
    if (!c) return c.error();
    mg_modosito_.emplace(std::move(*c));
    VEXO_TRY(mg_modosito_->set_buffering(table::Buffering::RowOptimistic));
    // Cleared before moving, so that after a failed `go_to` the number of an earlier edit cannot
    // match in `mg_ment`.
    mg_olvasott_ = 0;
    VEXO_TRY(mg_modosito_->go_to(recno));
    // Deleted by another user since the list was drawn: nothing to change.
    if (mg_modosito_->deleted()) {
        mg_modosito_.reset();
        return Error(ErrorKind::Conflict, shell::kModositasHiba);
    }
    mg_olvasott_ = recno;
    Cursor& m = *mg_modosito_;
    auto g = [&](const char* f) { return m.get(f).value_or(Value()); };
    std::vector<Value> t(14, Value());
    t[0] = Value(shell::field_text(m, "naplosorsz"));
    // The logical field becomes the form's choice, true to 1 and false to 2; `mg_mezok` turns it
    // back by comparing with 1.
    t[1] = Value(Decimal(shell::field_bool(m, "bevkia") ? 1 : 2));
    t[2] = Value(shell::field_text(m, "bizszam"));
    t[3] = Value(table::decimal_of(g("partkod")));
    t[4] = Value(shell::field_text(m, "partnev"));
    t[5] = Value(shell::field_text(m, "partadosz"));
    t[6] = Value(table::date_of(g("datum")));
    t[7] = Value(shell::field_text(m, "tmegnev"));
    t[8] = Value(shell::field_text(m, "vtsz"));
    t[9] = Value(table::decimal_of(g("menny")));
    t[10] = Value(table::decimal_of(g("netto")));
    t[11] = Value(false);
    t[12] = Value(table::decimal_of(g("termekkod")));
    t[13] = Value(table::date_of(g("bevdatum")));
    return t;
}

namespace {

// The reverse of `mg_tomb`, used for new and changed items alike. Place 11 of the array is not
// written to any field.
table::FieldValues mg_mezok(const std::vector<Value>& t) {
    // An array that is too short gives empty values for the missing places instead of reading past
    // its end.
    auto at = [&](size_t i) { return i < t.size() ? t[i] : Value(); };
    // Trims both ends. `vtsz` below does not use it and loses its trailing blanks only, so leading
    // ones are stored.
    auto szov = [&](size_t i) { return Value(table::trimmed_of(at(i))); };
    return {{"naplosorsz", szov(0)},
            {"bevkia", Value(table::decimal_of(at(1)) == Decimal(1))},
            {"bizszam", szov(2)},
            {"partkod", Value(table::decimal_of(at(3)))},
            {"partnev", szov(4)},
            {"partadosz", szov(5)},
            {"datum", Value(table::date_of(at(6)))},
            {"tmegnev", szov(7)},
            {"vtsz", Value(at(8).is_text() ? trim_right(at(8).text()) : std::string())},
            {"menny", Value(table::decimal_of(at(9)))},
            {"netto", Value(table::decimal_of(at(10)))},
            {"termekkod", Value(table::decimal_of(at(12)))},
            {"bevdatum", Value(table::date_of(at(13)))}};
}

}  // namespace

Status Afabeva::mg_ment_uj(const std::vector<Value>& mgft) {
    auto c = mgnyil_->again();
    if (!c) return c.error();
    auto v = mg_mezok(mgft);
    // Set on new items only; saving a change leaves the stored value as it is.
    v.push_back({"ny_menny", Value(false)});
    return c->append(v);
}

// Must follow `mg_tomb` for the same record; with no open edit, or one for another record, it
// answers with the conflict message and writes nothing.
Status Afabeva::mg_ment(uint32_t recno, const std::vector<Value>& mgft) {
    if (!mg_modosito_ || mg_olvasott_ != recno) return Error(ErrorKind::Conflict, shell::kModositasHiba);
    Cursor& m = *mg_modosito_;
    Status st = m.replace(mg_mezok(mgft));
    // `replace` changes the buffered row, and `write_back` puts it into the table. If either
    // fails, the buffer is dropped.
    if (st.ok()) st = m.write_back();
    if (!st.ok()) m.revert();
    // The edit ends on failure too, so another attempt has to read the record again with
    // `mg_tomb`.
    mg_modosito_.reset();
    return st;
}

Status Afabeva::mg_torol(uint32_t recno) {
    auto c = mgnyil_->again();
    if (!c) return c.error();
    VEXO_TRY(c->go_to(recno));
    // A record someone else has already deleted counts as success, since the wanted state is
    // reached.
    if (c->deleted()) return {};
    return c->delete_record();
}

// Collects by the return date, with no test of `bevkia`, so sales and purchases both come along
// whichever kind the page is showing.
Result<std::vector<MgTetel>> Afabeva::mg_tetelek(const AfabevIdoszak& p) {
    auto c = mgnyil_->again();
    if (!c) return c.error();
    Cursor m = std::move(*c);
    VEXO_TRY(m.set_order(mgnyil_->order()));
    std::vector<MgTetel> out;
    VEXO_TRY(m.go_top());
    while (!m.eof()) {
        auto g = [&](const char* f) { return m.get(f).value_or(Value()); };
        MgTetel t;
        t.bevdatum = table::date_of(g("bevdatum"));
        if (p.benne(t.bevdatum)) {
            t.bevkia = shell::field_bool(m, "bevkia");
            t.partadosz = shell::field_text(m, "partadosz");
            t.datum = table::date_of(g("datum"));
            t.tmegnev = shell::field_text(m, "tmegnev");
            t.vtsz = shell::field_text(m, "vtsz");
            t.menny = table::decimal_of(g("menny"));
            t.netto = table::decimal_of(g("netto"));
            out.push_back(std::move(t));
        }
        VEXO_TRY(m.skip());
    }
    return out;
}

// Checks and gathers everything but writes no file; `exportal` does that with the plan returned.
// The checks run from the return itself to its rows and then to the computation, so the user is
// told of the most basic obstacle first.
Result<ExportTerv> Afabeva::export_terv(const std::string& cel, const Date& ma) {
    if (ev_->nyomtatvany.empty()) return Error(ErrorKind::Invalid, "Ez a bevallás nem exportálható.");
    bool van = false;
    // One row with either identifier is enough: a row that exports its VAT but not its base
    // counts.
    for (const BevSor& s : ures_sorok_) van = van || !trim(s.expalap).empty() || !trim(s.expafa).empty();
    if (!van) return Error(ErrorKind::NotFound, nincs_telepitve(*ev_));
    // A return whose totals no row feeds would go out with its total and closing rows empty.
    if (auto h = afabev_hianyos_zaro_sorok(*ev_, ures_sorok_); !h.empty())
        return Error(ErrorKind::Invalid, afabev_hianyos_uzenet(*ev_, h));
    if (!allapot_.szamolt()) return Error(ErrorKind::Invalid, "Előbb készítse el a bevallást (Rendezés)!");
    ExportAdatok a;
    auto u = afabev_ugyfel(u_.adatmappa, u_.aktazon);
    if (!u) return u.error();
    a.ugyfel = std::move(*u);
    a.aktazon = u_.aktazon;
    // The period of the last computation, to which the amounts in `eredmeny_` belong, and not the
    // one the page is filtered by.
    a.idoszak = *allapot_.szamolt();
    a.sorok = eredmeny_;
    if (mgnyil_) {
        auto t = mg_tetelek(a.idoszak);
        if (!t) return t.error();
        a.tetelek = std::move(*t);
    }
    a.teteles = teteles_;
    // The namespace is needed: inside the class the bare name would find this method, which hides
    // the free function.
    return vat::export_terv(*ev_, a, cel, ma);
}

}  // namespace vexo::vat

namespace vexo::vat {

std::string Afabeva::export_javaslat(const Date& ma) const {
    return shell::impfajlnev({u_.aktazon, "afabev", ma.dtos()}, "imp");
}

// Plans, warns, writes and hands over, in that order. A refusal or a failed write is both shown
// and returned, so the caller need not show it again.
Status Afabeva::exportal(const std::string& cel0, const Date& ma, shell::Prompter& p, const shell::AbevBeallitas& abev) {
    std::string cel = cel0;
    // Itemised returns go into a folder, so the target gets a closing separator unless it has one:
    // "ki" becomes "ki/". An empty target stays empty.
    if (ev_->tetelesadat() && !cel.empty() && cel.back() != '/' && cel.back() != '\\') cel += '/';
    auto terv = export_terv(cel, ma);
    if (!terv) {
        p.message(shell::Ikon::Hiba, shell::kCimHiba, terv.error().message);
        // This is the kind `export_terv` gives when the rows are not installed, hence the offer
        // right after the message.
        if (terv.error().kind == ErrorKind::NotFound) shell::mdf_felajanl(p);
        return terv.error();
    }
    // A warning only: the export goes on without the pages of those partners.
    if (terv->hianyzo_adoszam)
        p.message(shell::Ikon::Figyelmeztetes, "Hiányos adat!",
                  "FIGYELEM! A tételes adatszolgáltatásnál hiányoznak adószámok, az ehhez a partnerhez tartozó " +
                      ev_->partner_nyomtatvany + " oldalak nem kerülnek exportálásra!");
    if (Status st = export_ir(*terv); !st.ok()) {
        p.message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
        return st;
    }
    return export_atad(*ev_, *terv, cel, abev, p);
}

Status Afabeva::exportal(shell::FileDialog& d, const Date& ma, shell::Prompter& p, const shell::AbevBeallitas& abev) {
    const std::string javaslat = export_javaslat(ma);
    std::optional<std::string> cel;
    if (ev_->tetelesadat()) {
        cel = d.folder("Mappa kiválasztása");
    } else {
        // Cuts the four characters of ".imp" off the suggestion, as the extension is passed
        // separately.
        cel = d.save("File neve:", javaslat.substr(0, javaslat.size() - 4), "imp");
        // The comparison ignores case, so "A.IMP" stays and "a" becomes "a.imp".
        if (cel && !cel->empty() && !shell::text::lower_ascii(*cel).ends_with(".imp")) *cel += ".imp";
    }
    // A dismissed dialog gives `Cancelled` with an empty text and shows no message.
    if (!cel || cel->empty()) return Error(ErrorKind::Cancelled, "");
    return exportal(*cel, ma, p, abev);
}

}  // namespace vexo::vat
