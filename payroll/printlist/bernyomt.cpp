/*
 * Opens the tables of the print list in one workspace, stands them on the chosen employee and
 * leads the command of a row to what carries it out. An object comes into being only through nyit,
 * which runs megnyit once to set up the tables, the command rows, the employee, the variables and
 * the summary. After that valaszt and the futtat overloads take a row's text to a registered
 * operation, a form or a notice. recno_ is the fixed point to which futtat_teendo and vissza bring
 * the shared alkalm cursor back.
 */
#include "payroll/printlist/bernyomt.h"

#include "payroll/reference/beratlstat.h"
#include "payroll/printlist/szabalyok.h"
#include "payroll/tabla.h"
#include "payrollcore/loader/loader.h"
#include "platform/core/path.h"
#include "platform/table/fields.h"
#include "platform/table/structure.h"
#include "shell/formregistry.h"
#include "shell/helpers.h"
#include "shell/nyexport.h"

namespace vexo::payroll::printlist {

namespace fs = std::filesystem;

namespace {

// A table of the list: a missing one is an error naming the file when the list needs it, nullopt
// otherwise; one that cannot be opened always an error naming it.
Result<std::optional<table::Cursor>> tabla(const fs::path& p, bool kell) {
    // Absence is tested apart from opening, because only a table that is not there may pass as
    // nullopt; one that is there and fails to open stops the list even when it is optional.
    if (!exists_nocase(p.string())) {
        if (!kell) return std::optional<table::Cursor>();
        return Error(ErrorKind::NotFound, "Hiányzik a(z) " + p.filename().string() + " tábla (" +
                                              p.parent_path().string() + "), a nyomtatványok listája nem nyitható meg.");
    }
    auto c = table::Cursor::open(resolve_nocase(p.string()));
    if (!c)
        return Error(c.error().kind, "A(z) " + p.filename().string() + " tábla nem nyitható meg: " + c.error().message);
    return std::optional<table::Cursor>(std::move(*c));
}

}  // namespace

// The operations are kept by reference, so the registry must outlive the list. The cursor pointers
// stay null until megnyit sets them.
Bernyomt::Bernyomt(Kornyezet env, const Muveletek& m) : env_(std::move(env)), m_(m) {}

Bernyomt::~Bernyomt() {
    // The summary's work table is erased with its last cursor.
    ws_.reset();
    // Only a slot that still holds this list's own name is cleared; one overwritten meanwhile
    // keeps its value. The name is empty when the opening failed before the work table existed.
    for (auto& t : env_.g.tempf)
        if (!ber1_fajl_.empty() && t == ber1_fajl_) t.clear();
}

Result<std::unique_ptr<Bernyomt>> Bernyomt::nyit(Kornyezet env, uint32_t alkalm_recno, const Muveletek& m) {
    // If megnyit fails, the early return destroys the half-opened list, and its destructor
    // releases the workspace and the name in tempf.
    std::unique_ptr<Bernyomt> l(new Bernyomt(std::move(env), m));
    VEXO_TRY(l->megnyit(alkalm_recno));
    return l;
}

Status Bernyomt::megnyit(uint32_t recno) {
    shell::Globals& g = env_.g;
    const fs::path konyvek = env_.mappa / g.ktar;
    ws_ = std::make_unique<shell::Workspace>(g);

    // The summary first, private to the list.
    auto s = table::create_temp(env_.mappa.string(), ber1_mezok());
    if (!s)
        return Error(s.error().kind, "Az éves összesítő munkatáblája nem hozható létre a(z) " + env_.mappa.string() +
                                         " mappában: " + s.error().message);
    // The name has to be taken before the cursor is moved into the workspace on the next line. It
    // is kept without the folder, the form in which the destructor compares it.
    ber1_fajl_ = fs::path(s->path()).filename().string();
    ber1_ = &ws_->own("ber1", std::move(*s));
    VEXO_TRY(ber1_->append_blank());
    g.tempf[0] = ber1_fajl_;

    struct T {
        const char* alias;
        fs::path path;
        bool kell;
    };
    const std::string berfajl = payroll_table(g.ev) + ".dbf";
    // The order of the rows counts: alkalm must be in the workspace before berstat is related to
    // it. An optional table that is absent gets no alias, and cursor() then gives null for it,
    // which the code below tests for.
    const T tablak[] = {
        {"ber", konyvek / berfajl, true},
        {"alkalm", konyvek / "alkalm.dbf", true},
        {"berjov", konyvek / "berjov.dbf", true},
        {"kiesoido", konyvek / "kiesoido.dbf", true},
        {"bernyomt", env_.mappa / "bernyomt.dbf", true},
        {"vallalk", env_.mappa / "vallalk.dbf", false},
        {"conf", env_.mappa / "conf.dbf", false},
        {"berstat", env_.mappa / "berstat.dbf", false},
        {"csalkedv", env_.mappa / "csalk04.dbf", false},
        {"nyp", env_.mappa / "nyp.dbf", false},
        {"kieso", env_.mappa / "kieso09.dbf", false},
        {"caber", konyvek / "caber.dbf", false},
        {"telber", konyvek / "telber.dbf", false},
        {"szakkepz", konyvek / "szakkepz.dbf", false},
    };
    for (const T& t : tablak) {
        auto c = tabla(t.path, t.kell);
        if (!c) return c.error();
        if (!*c) continue;
        if (std::string_view(t.alias) == "berstat") {
            // The status record follows the employee.
            VEXO_TRY(ws_->relate("berstat", std::move(**c), {"skod"}, "alkalm", {"alkstat"}));
            continue;
        }
        ws_->own(t.alias, std::move(**c));
    }
    // The workspace owns the cursors, so these pointers are valid only as long as ws_ lives. Both
    // tables are required and therefore present here; a failing set_order does not stop the
    // opening.
    alkalm_ = ws_->cursor("alkalm");
    ber_ = ws_->cursor("ber");
    (void)ber_->set_order("ho");
    (void)alkalm_->set_order("nev");
    if (auto* k = ws_->cursor("kiesoido")) (void)k->set_order("kiesokod");

    // The command table's rows in record order.
    table::Cursor& cmd = *ws_->cursor("bernyomt");
    VEXO_TRY(cmd.go_top());
    while (!cmd.eof()) {
        const table::Record r = cmd.record();
        if (!r.readable()) return Error(ErrorKind::Format, "A bernyomt.dbf tábla sérült: " + r.get(0).error().message);
        sorok_.push_back({table::trimmed_of(r, "nev"), int_of(r, "statusz"), table::trimmed_of(r, "teendo")});
        VEXO_TRY(cmd.skip());
    }
    // The remembered number counts from 1, sor_ from 0. With 12 rows a stored 5 gives index 4,
    // while 0 or 13 falls back to the first row.
    sor_ = (g.bernyomtsorsz >= 1 && g.bernyomtsorsz <= int(sorok_.size())) ? g.bernyomtsorsz - 1 : 0;

    // The configuration record for the forms' rules; the client: one vallalk.dbf lacks stops the
    // opening, named, as every form of the list names it.
    if (auto* c = ws_->cursor("conf")) VEXO_TRY(c->go_top());
    if (auto* v = ws_->cursor("vallalk")) VEXO_TRY(shell::ugyfelre_all(*v, shell::ugyfel_azonosito(*ws_)));

    // The employee.
    if (recno == 0 || recno > alkalm_->record_count())
        return Error(ErrorKind::NotFound, "A kiválasztott dolgozó nincs meg az alkalm.dbf táblában.");
    VEXO_TRY(alkalm_->go_to(recno));
    // A number within the range can still point at a deleted record. Past this check alkalm stands
    // on a live employee, on which the pay values and the summary rely.
    if (alkalm_->eof() || alkalm_->deleted())
        return Error(ErrorKind::NotFound, "A kiválasztott dolgozó nincs meg az alkalm.dbf táblában.");
    recno_ = recno;
    const Person a = person_from(alkalm_->record());
    nev_ = a.nev;
    sorsz_ = a.sorsz;

    // The variables of the forms.
    ws_->set_variable("hanyadikalk", Value(Decimal(int64_t(recno))));
    ws_->set_variable("tvalltag", Value(false));
    ws_->set_variable("jvdarab", Value(Decimal(0)));
    ws_->set_variable("jvfeltetel", Value(std::string()));
    for (const char* t : {"covidig_mvhely", "covidig_alairo", "covidig_megj"}) ws_->set_variable(t, Value(std::string()));
    for (const char* t : {"covidig_alaa", "covidig_alab", "covidig_alac", "megsem", "szocadoval"})
        ws_->set_variable(t, Value(false));
    ws_->set_variable("an", Value(Decimal(0)));

    auto o = Osszesito::nyit(g.ev, *ber_, ws_->cursor("berjov"), *ber1_);
    if (!o) return o.error();
    osszesito_ = std::move(*o);
    // The pay records are found through the key that osszesito_ holds, so this can run only after
    // the assignment above.
    VEXO_TRY(berertekek());
    VEXO_TRY(osszesit(Osszesites::Mind));
    return {};
}

// Gathers the employee's monthly records by sorsz_ and has ber_ertekek derive the three variables.
// It runs only at opening, so moving alkalm to another employee does not work them out again.
Status Bernyomt::berertekek() {
    Kulcsos& k = osszesito_->ber_kulcs();
    auto rekordok = k.rekordok(sorsz_);
    if (!rekordok) return rekordok.error();
    std::vector<HaviBer> h;
    for (uint32_t rn : *rekordok) {
        VEXO_TRY(k.cursor().go_to(rn));
        if (k.cursor().eof() || k.cursor().deleted()) continue;
        const table::Record r = k.cursor().record();
        // HaviBer is filled by position, so this order must change together with its declaration.
        h.push_back({int_of(r, "ho"), number_of(r, "bruttober"), number_of(r, "kiegfiz"), number_of(r, "fizszja")});
    }
    BerErtekek e = ber_ertekek(h, person_from(alkalm_->record()).kilepdat, env_.g.ev);
    ws_->set_variable("thber", Value(e.thber));
    ws_->set_variable("thszja", Value(e.thszja));
    ws_->set_variable("utber", Value(e.utber));
    return {};
}

// A row outside the list, such as the -1 Qt reports when no item is current, changes nothing.
void Bernyomt::valaszt(int sor) {
    if (sor < 0 || sor >= int(sorok_.size())) return;
    sor_ = sor;
    env_.g.bernyomtsorsz = sor + 1;
    switch (sorok_[size_t(sor)].statusz) {
        case 1: gomb_ = {"Nyomtatás", true}; break;
        case 2: gomb_ = {"Export ABEV-be", true}; break;
        // The label stays as the last enabled row left it: going from status 2 to 0 leaves a
        // disabled "Export ABEV-be".
        default: gomb_.enabled = false; break;
    }
}

void Bernyomt::futtat() {
    if (!gomb_.enabled || sorok_.empty()) return;
    futtat(sor_);
}

void Bernyomt::futtat(int sor) {
    if (sor < 0 || sor >= int(sorok_.size())) return;
    futtat_teendo(sorok_[size_t(sor)].teendo);
}

// The order of the tests decides: an operation wins over a form of the same name, and a key the
// registry merely knows gets the notice without a form being looked for.
void Bernyomt::futtat_teendo(std::string_view teendo) {
    const std::string k = Muveletek::kulcs(teendo);
    if (const Muvelet* m = m_.muvelet(k)) {
        (*m)(*this);
    } else if (m_.ismert(k)) {
        nincs_meg();
    } else if (m_.urlap(k)) {
        urlap(k);
    } else {
        env_.prompter.message(shell::Ikon::Figyelmeztetes, kCim, kIsmeretlen + shell::text::trim(teendo));
        // Nothing has run, so there is no position to restore.
        return;
    }
    // Whatever the command did, the list goes on on its employee.
    alkalm_->set_filter({});
    // Only the position is restored here; an operation that refilled the summary must call vissza
    // itself.
    if (alkalm_->recno() != recno_) {
        if (auto st = alkalm_->go_to(recno_); !st.ok()) hiba(st.error());
    }
}

int64_t Bernyomt::sorsz() {
    if (alkalm_->eof()) return 0;
    return person_from(alkalm_->record()).sorsz;
}

Status Bernyomt::osszesit(Osszesites o) { return osszesito_->tolt(o, sorsz()); }

// The position must be right before the summary is filled, because osszesit takes its employee
// from where alkalm stands.
Status Bernyomt::vissza() {
    alkalm_->set_filter({});
    VEXO_TRY(alkalm_->go_to(recno_));
    return osszesit(Osszesites::Mind);
}

// A callback that is not set counts as a missing form. A logical false is a result like any other
// and passes through without the notice.
std::optional<Value> Bernyomt::urlap(const std::string& nev) {
    std::optional<Value> v = van_urlap(nev) && env_.urlap ? env_.urlap(nev, *ws_) : std::nullopt;
    if (!v) nincs_meg();
    return v;
}

void Bernyomt::nincs_meg() { env_.prompter.message(shell::Ikon::Informacio, shell::kCimProgram, shell::kNotAvailable); }

// A cancelled step is the user's own choice and gives no message, so callers can hand over a
// failure without sorting it first.
void Bernyomt::hiba(const Error& e) {
    if (e.kind == ErrorKind::Cancelled) return;
    env_.prompter.message(shell::Ikon::Hiba, shell::kCimHiba, e.message);
}

// A variable reaches the layouts only if its name stands in this list. Unset ones are left out, as
// the ny_ names are until something sets them, since megnyit does not.
std::vector<std::pair<std::string, Value>> Bernyomt::valtozok() const {
    std::vector<std::pair<std::string, Value>> out;
    for (const char* n : {"thber", "thszja", "utber", "hanyadikalk", "tvalltag", "jvdarab", "jvfeltetel", "covidig_mvhely",
                          "covidig_alairo", "covidig_megj", "covidig_alaa", "covidig_alab", "covidig_alac", "megsem", "an",
                          "szocadoval", "ny_nev", "ny_cim", "ny_targy", "ny_szoveg"})
        if (auto v = ws_->variable(n)) out.emplace_back(n, *v);
    return out;
}

Value Bernyomt::valtozo(std::string_view nev) const { return ws_->variable(nev).value_or(Value()); }

}  // namespace vexo::payroll::printlist
