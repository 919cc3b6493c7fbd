#include "shell/torzs.h"

#include <QString>

#include "platform/report/print.h"
#include "platform/table/structure.h"
#include "platform/table/unit.h"
#include "shell/excelbe.h"
#include "shell/listak.h"
#include "shell/exprfunctions.h"
#include "shell/helpers.h"
#include "shell/sajcontrol.h"

namespace vexo::shell {

namespace {
const std::string kKijelol = "K";  // the format letter that selects a box's content on entry
}  // namespace

TorzsMezo szoveg_mezo(std::string mezo, std::string felirat, int lap, std::string maszk) {
    TorzsMezo m(std::move(mezo), std::move(felirat), Vezerlo::Szoveg, std::move(maszk));
    m.lap = lap;
    m.formatum = kKijelol;
    return m;
}

TorzsMezo jelolo_mezo(std::string mezo, std::string felirat, int lap) {
    TorzsMezo m(std::move(mezo), std::move(felirat), Vezerlo::Jelolo);
    m.lap = lap;
    return m;
}

namespace {

using table::Buffering;
using table::Cursor;
using table::OpenMode;

// The record's write-back, with the cursors a hook names (`egyutt`) as one unit when there are any.
Status egyutt_ir(Cursor& c, std::vector<Cursor*> egyutt) {
    if (egyutt.empty()) return c.write_back();
    egyutt.insert(egyutt.begin(), &c);
    return table::write_back_all(egyutt);
}

// A field's source whose user writes run the register's rules.
class SzabalyForras : public ControlSource {
public:
    SzabalyForras(Torzs& t, SourcePtr field, std::string nev) : t_(t), field_(std::move(field)), nev_(std::move(nev)) {}
    Value get() const override { return field_->get(); }
    std::optional<FieldShape> shape() const override { return field_->shape(); }

protected:
    Status write(const Value& v) override {
        VEXO_TRY(field_->set(v));
        if (t_.leiras().hookok.valtozott) t_.leiras().hookok.valtozott(t_, nev_);
        t_.frissit();
        return {};
    }

private:
    Torzs& t_;
    SourcePtr field_;
    std::string nev_;
};

bool pessimistic_mode(Buffering b) { return b == Buffering::RowPessimistic || b == Buffering::TablePessimistic; }

}  // namespace

std::optional<Megallas> megallit(Torzs& t, Ikon ikon, std::string_view cim, std::string_view szoveg, int lap,
                                 std::string mezo) {
    t.prompter().message(ikon, cim, szoveg);
    return Megallas{lap, std::move(mezo)};
}

Torzs::Torzs(const TorzsLeiras& leiras, TorzsKornyezet env) : leiras_(leiras), env_(std::move(env)) {}
Torzs::~Torzs() {
    // Bound controls may outlive the register by a moment: they hold the sources, not the cursor.
    elenged();
}

Result<std::unique_ptr<Torzs>> Torzs::open(const TorzsLeiras& leiras, TorzsKornyezet env) {
    std::unique_ptr<Torzs> t(new Torzs(leiras, std::move(env)));
    const std::string rel = leiras.tabla(t->g());
    const std::string path = (t->env_.mappa / rel).string();
    auto c = Cursor::open(path, OpenMode::Shared);
    if (!c) return Error(c.error().kind, "A(z) " + rel + " tábla nem nyitható meg: " + c.error().message);
    auto again = c->again();
    if (!again) return Error(again.error().kind, "A(z) " + rel + " tábla nem nyitható meg: " + again.error().message);
    t->cursor_ = std::make_unique<Cursor>(std::move(*c));
    t->masik_ = std::make_unique<Cursor>(std::move(*again));
    VEXO_TRY(t->cursor_->set_buffering(leiras.puffer));
    for (auto* f : {&leiras.kod, &leiras.ujtetatad})
        if (!f->empty() && t->cursor_->field_index(*f) < 0)
            return Error(ErrorKind::NotFound, "A(z) " + rel + " táblában nincs " + *f + " mező.");
    std::string first_field = leiras.sorrendek.empty() ? leiras.kod : leiras.sorrendek[0].mezo;
    t->lista_ = std::make_unique<Kodlista>(*t->cursor_, leiras.kod.empty() ? first_field : leiras.kod, Kereses::Index,
                                           leiras.nagybetus_kereses);
    t->mezok_ = std::make_unique<CursorFields>(*t->cursor_);
    if (!leiras.kod.empty()) {
        for (auto& s : leiras.sorrendek)
            if (s.mezo == leiras.kod && !s.tag.empty()) (void)t->masik_->set_order(s.tag);
    }
    t->sorrend_ = 0;
    const std::string tag = leiras.sorrendek.empty() ? std::string() : leiras.sorrendek[0].tag;
    t->lista_->set_kereses(Kereses::Index, leiras.sorrendek.empty() ? std::string() : leiras.sorrendek[0].mezo);
    if (!leiras.kereso_mezok.empty()) t->lista_->set_elotag_mezok(leiras.kereso_mezok);
    if (auto st = t->lista_->sorrend(tag); !st.ok())
        return Error(st.error().kind, "A(z) " + rel + " tábla nem rendezhető: " + st.error().message);
    t->allapot_beallit(Allapot::Bongeszes);
    VEXO_TRY(t->elso());
    return t;
}

// ---- fields ----

Value Torzs::get(std::string_view mezo) const {
    if (gepelt_ && gepelt_->first == mezo) return gepelt_->second;
    auto v = cursor_->get(mezo);
    return v ? *v : Value();
}

std::string Torzs::szoveg(std::string_view mezo) const {
    Value v = get(mezo);
    return v.is_text() ? text::trim(v.text()) : std::string();
}

bool Torzs::logikai(std::string_view mezo) const {
    Value v = get(mezo);
    return v.type() == ValueType::Logical && v.logical();
}

Status Torzs::set(std::string_view mezo, Value v) { return cursor_->set(mezo, std::move(v)); }

void Torzs::gepel(std::string_view mezo, const Value& beirt) {
    const auto& rule = leiras_.hookok.gepeles ? leiras_.hookok.gepeles : leiras_.hookok.valtozott;
    if (!szerkeszt() || !rule || gepelt_) return;
    // What every other control shows now, to redraw only those the rules changed.
    std::vector<std::pair<ControlSource*, Value>> elotte;
    for (auto& [n, s] : forrasok_)
        if (n != mezo) elotte.emplace_back(s.get(), s->get());
    gepelt_.emplace(std::string(mezo), beirt);
    rule(*this, mezo);
    gepelt_.reset();
    for (auto& [s, v] : elotte)
        if (!(s->get() == v)) s->changed();
    if (frissites_) frissites_();
    for (auto& f : figyelok_) f();
}

Result<SourcePtr> Torzs::forras(std::string_view mezo) {
    if (auto it = forrasok_.find(mezo); it != forrasok_.end()) return it->second;
    auto f = mezok_->field(mezo);
    if (!f) return f.error();
    auto s = std::make_shared<SzabalyForras>(*this, *f, std::string(mezo));
    forrasok_.emplace(std::string(mezo), s);
    return SourcePtr(s);
}

const TorzsMezo* Torzs::mezo(std::string_view nev) const {
    for (auto& m : leiras_.mezok)
        if (m.mezo == nev) return &m;
    return nullptr;
}

bool Torzs::engedelyezett(std::string_view mezo) const {
    auto it = engedelyek_.find(mezo);
    return it != engedelyek_.end() && it->second;
}

void Torzs::engedelyez(std::string_view mezo, bool on) { engedelyek_[std::string(mezo)] = on; }

bool Torzs::lathato(std::string_view mezo) const {
    auto it = lathatok_.find(mezo);
    return it == lathatok_.end() || it->second;
}

void Torzs::mutat(std::string_view mezo, bool on) { lathatok_[std::string(mezo)] = on; }

bool Torzs::lap_engedelyezett(int lap) const {
    auto it = lapok_.find(lap);
    return it == lapok_.end() || it->second;
}

void Torzs::lap_engedelyez(int lap, bool on) { lapok_[lap] = on; }

void Torzs::frissit() {
    // Every control shows its field again: a rule may have set any of them.
    for (auto& [n, s] : forrasok_) s->changed();
    if (frissites_) frissites_();
    for (auto& f : figyelok_) f();
}

void Torzs::allapot_beallit(Allapot a) {
    allapot_ = a;
    for (auto& m : leiras_.mezok) {
        bool on = false;
        if (a != Allapot::Bongeszes) on = m.mikor == Mikor::Szerkesztes || (m.mikor == Mikor::UjRekord && a == Allapot::Uj);
        engedelyek_[m.mezo] = on;
    }
    if (leiras_.hookok.allapot) leiras_.hookok.allapot(*this);
}

void Torzs::mozdult() {
    mezok_->refresh();
    if (!szerkeszt() && leiras_.hookok.rekord) leiras_.hookok.rekord(*this);
    frissit();
}

// ---- the list ----

int Torzs::aktualis_sor() const {
    if (cursor_->eof() || cursor_->recno() == 0) return -1;
    return lista_->sor_of(cursor_->recno());
}

Status Torzs::lep(int sor) {
    if (szerkeszt() || sor < 0 || sor >= lista_->sorok()) return {};
    // Read anew: the record as it is now, not as this cursor saw it before.
    VEXO_TRY(cursor_->go_to(lista_->recno(sor)));
    mozdult();
    return {};
}

Status Torzs::elso() {
    if (lista_->sorok() > 0) VEXO_TRY(cursor_->go_to(lista_->recno(0)));
    else VEXO_TRY(cursor_->go_top());
    mozdult();
    return {};
}

Result<bool> Torzs::ugrik(uint32_t recno) {
    int sor = lista_->sor_of(recno);
    if (sor < 0) return false;
    VEXO_TRY(lep(sor));
    return true;
}

Result<bool> Torzs::keres(std::string_view szoveg) {
    uint32_t here = cursor_->eof() ? 0 : cursor_->recno();
    auto found = lista_->keres(szoveg);
    if (!found) return found.error();
    if (!*found) {
        // A miss leaves the cursor where the seek ended: back to the record it stood on.
        if (here) VEXO_TRY(cursor_->go_to(here));
        else if (lista_->sorok() > 0) VEXO_TRY(cursor_->go_to(lista_->recno(0)));
        mozdult();
        return false;
    }
    VEXO_TRY(cursor_->go_to(lista_->recno(**found)));
    mozdult();
    return true;
}

Status Torzs::rendez(int sorrend) {
    if (sorrend < 0 || sorrend >= int(leiras_.sorrendek.size())) return {};
    sorrend_ = sorrend;
    const TorzsSorrend& s = leiras_.sorrendek[size_t(sorrend)];
    lista_->set_kereses(Kereses::Index, s.mezo);
    VEXO_TRY(lista_->sorrend(s.tag));
    return elso();
}

Status Torzs::ujraolvas() {
    VEXO_TRY(lista_->olvas());
    mozdult();
    return {};
}

Status Torzs::ujraolvas_szerkesztes(const std::vector<std::string>& atvett) {
    if (!szerkeszt() || cursor_->eof()) return {};
    const uint32_t recno = cursor_->recno();
    if (recno == 0) return {};
    const table::Schema& schema = cursor_->schema();
    std::vector<std::pair<int, Value>> typed;
    for (int i = 0; i < schema.field_count() && size_t(i) < eredeti_.size(); ++i) {
        bool taken = false;
        for (auto& f : atvett) taken = taken || qs(f).compare(qs(schema.field(i).name), Qt::CaseInsensitive) == 0;
        auto v = cursor_->get(i);
        if (!taken && v && !same_value(*v, eredeti_[size_t(i)])) typed.emplace_back(i, *v);
    }
    cursor_->revert();
    VEXO_TRY(cursor_->go_to(recno));
    eredeti_.clear();
    for (int i = 0; i < schema.field_count(); ++i) {
        auto v = cursor_->get(i);
        eredeti_.push_back(v ? *v : Value());
    }
    for (auto& [i, v] : typed) VEXO_TRY(cursor_->set(i, v));
    mozdult();
    return {};
}

std::string Torzs::kereso_kulcs() const {
    if (leiras_.sorrendek.empty()) return szoveg(leiras_.kod);
    return szoveg(leiras_.sorrendek[size_t(sorrend_)].mezo);
}

// ---- locking (pessimistic buffering) ----

bool Torzs::pesszimista() const { return pessimistic_mode(leiras_.puffer); }

Status Torzs::zarol() {
    if (!pesszimista() || cursor_->eof() || cursor_->recno() == 0) return {};
    if (!jegyzetek_)
        jegyzetek_ = std::make_unique<LockNotes>(env_.mappa, leiras_.nev,
                                                 leiras_.ablakcim.empty() ? leiras_.fejlec : leiras_.ablakcim);
    const uint32_t r = cursor_->recno();
    if (auto st = cursor_->lock_record(); !st.ok()) {
        if (st.error().kind != ErrorKind::Locked) return st;
        auto holder = jegyzetek_->holder(*cursor_, r);
        if (leiras_.hookok.foglalt) return Error(ErrorKind::Locked, leiras_.hookok.foglalt(*this, holder_text(holder)));
        std::string what = leiras_.kod.empty() ? leiras_.fejlec : szoveg(leiras_.kod);
        return Error(ErrorKind::Locked, lock_message(what, holder));
    }
    zarolt_ = r;
    (void)jegyzetek_->hold(*cursor_, r);  // a note that cannot be written leaves the lock as it is
    return {};
}

void Torzs::elenged() {
    if (zarolt_ && cursor_) {
        if (jegyzetek_) jegyzetek_->release(*cursor_, zarolt_);
        cursor_->unlock_record(zarolt_);
    }
    zarolt_ = 0;
}

// ---- the actions ----

Status Torzs::uj_tetel() {
    if (szerkeszt()) return {};
    elotte_ = cursor_->eof() ? 0 : cursor_->recno();
    VEXO_TRY(cursor_->append_blank());
    if (leiras_.hookok.alapertekek) {
        if (auto st = leiras_.hookok.alapertekek(*this); !st.ok()) {
            cursor_->revert();
            if (elotte_) (void)cursor_->go_to(elotte_);  // the record the user stood on
            return st;
        }
    }
    eredeti_.clear();
    for (int i = 0; i < cursor_->schema().field_count(); ++i) {
        auto v = cursor_->get(i);
        eredeti_.push_back(v ? *v : Value());
    }
    allapot_beallit(Allapot::Uj);
    mozdult();
    return {};
}

bool Torzs::modositva() const {
    if (!szerkeszt() || cursor_->eof()) return false;
    for (int i = 0; i < cursor_->schema().field_count(); ++i) {
        auto v = cursor_->get(i);
        if (size_t(i) >= eredeti_.size() || !v || !same_value(*v, eredeti_[size_t(i)])) return true;
    }
    return false;
}

bool Torzs::modositas() {
    if (szerkeszt() || cursor_->eof() || cursor_->recno() == 0) return false;
    if (leiras_.hookok.modosithato && !leiras_.hookok.modosithato(*this)) return false;
    // The record as it is now, so that an edit starts from what others wrote meanwhile.
    if (auto st = cursor_->go_to(cursor_->recno()); !st.ok()) {
        prompter().message(Ikon::Hiba, "HIBA!", st.error().message);
        return false;
    }
    if (auto st = zarol(); !st.ok()) {
        prompter().message(Ikon::Figyelmeztetes, "Figyelem!", st.error().message);
        mozdult();
        return false;
    }
    eredeti_.clear();
    for (int i = 0; i < cursor_->schema().field_count(); ++i) {
        auto v = cursor_->get(i);
        eredeti_.push_back(v ? *v : Value());
    }
    allapot_beallit(Allapot::Modositas);
    mozdult();
    return true;
}

Result<bool> Torzs::letezo_kod() {
    if (leiras_.kod.empty()) return false;
    if (leiras_.hookok.kod_letezik) return leiras_.hookok.kod_letezik(*this);
    std::string code = szoveg(leiras_.kod);
    auto same = [&](const table::Record& r) {
        auto v = r.get(leiras_.kod);
        return v && v->is_text() && text::trim(v->text()) == code;
    };
    if (!masik_->order().empty() && !code.empty()) {
        auto found = masik_->seek(Value(code), table::Match::Prefix);
        if (!found) return found.error();
        for (; *found && !masik_->eof(); ) {
            if (same(masik_->record())) return true;
            auto v = masik_->get(leiras_.kod);
            if (!v || !v->is_text() || !text::trim(v->text()).starts_with(code)) break;
            VEXO_TRY(masik_->skip());
        }
        return false;
    }
    return masik_->locate(same);
}

Torzs::Mentes Torzs::mentes() {
    Mentes m;
    if (!szerkeszt()) return m;
    const bool new_record = uj();
    auto stop = [&](std::optional<Megallas> hol) {
        if (hol->elvet) {
            megsem();
            m.kimenet = Kimenet::Elvetve;
            return m;
        }
        m.kimenet = Kimenet::Megallt;
        m.hol = *hol;
        mozdult();
        return m;
    };
    auto duplicate = [&]() -> std::optional<Megallas> {
        if (!new_record || leiras_.kod.empty()) return std::nullopt;
        auto has = letezo_kod();
        if (!has) return megallit(*this, Ikon::Hiba, "HIBA!", has.error().message, leiras_.kod_lap, leiras_.kod);
        if (*has) return megallit(*this, Ikon::Hiba, leiras_.kod_hiba_cim, leiras_.kod_hiba, leiras_.kod_lap, leiras_.kod);
        return std::nullopt;
    };
    const auto& checks = leiras_.hookok.ellenorzesek;
    for (size_t i = 0; i <= checks.size(); ++i) {
        if (int(i) == leiras_.kod_helye)
            if (auto hol = duplicate()) return stop(hol);
        if (i < checks.size())
            if (auto hol = checks[i](*this)) return stop(hol);
    }
    if (leiras_.hookok.szarmaztatott)
        if (auto st = leiras_.hookok.szarmaztatott(*this); !st.ok())
            return stop(megallit(*this, Ikon::Hiba, "HIBA!", st.error().message, -1, ""));

    // The write. A new code is tested again under the append lock, which no other user's
    // append can pass until this one is written.
    Status st;
    if (new_record && (!leiras_.kod.empty() || leiras_.hookok.uj_kulcs)) {
        st = cursor_->lock_append();
        if (st.ok()) {
            if (auto hol = duplicate()) {
                cursor_->unlock_append();
                return stop(hol);
            }
        }
        if (st.ok() && leiras_.hookok.uj_kulcs) st = leiras_.hookok.uj_kulcs(*this);
    }
    if (st.ok() && leiras_.hookok.iras) st = leiras_.hookok.iras(*this);
    if (st.ok())
        st = egyutt_ir(*cursor_, leiras_.hookok.mentes_egyutt ? leiras_.hookok.mentes_egyutt(*this)
                                                               : std::vector<table::Cursor*>{});
    cursor_->unlock_append();
    if (!st.ok() && st.error().kind != ErrorKind::Conflict) {
        // Nothing was written and nothing is lost: the edit stays open with what was typed.
        prompter().message(Ikon::Hiba, "HIBA!", "A mentés nem sikerült: " + st.error().message);
        m.kimenet = Kimenet::Hiba;
        mozdult();
        return m;
    }
    elenged();
    allapot_beallit(Allapot::Bongeszes);
    if (!st.ok()) {
        cursor_->revert();
        (void)lista_->olvas();
        if (cursor_->eof() && lista_->sorok() > 0) (void)cursor_->go_to(lista_->recno(0));
        else if (!cursor_->eof()) (void)cursor_->go_to(cursor_->recno());
        prompter().message(Ikon::Figyelmeztetes, "Adathiba", kModositasHiba);
        if (leiras_.hookok.mentes_utan) leiras_.hookok.mentes_utan(*this, false);
        m.kimenet = Kimenet::Visszavonva;
        mozdult();
        return m;
    }
    uint32_t saved = cursor_->recno();
    (void)lista_->olvas();
    if (saved) (void)cursor_->go_to(saved);
    if (leiras_.hookok.mentes_utan) leiras_.hookok.mentes_utan(*this, true);
    if (leiras_.mentes_utan.elso) (void)elso();
    mozdult();
    return m;
}

void Torzs::megsem() {
    if (!szerkeszt()) return;
    const bool was_new = uj();
    cursor_->revert();
    elenged();
    allapot_beallit(Allapot::Bongeszes);
    if (leiras_.megsem_utan.elso) (void)elso();
    else if (was_new && elotte_) (void)cursor_->go_to(elotte_);
    else if (!cursor_->eof()) (void)cursor_->go_to(cursor_->recno());
    if (leiras_.hookok.megsem_utan) leiras_.hookok.megsem_utan(*this);
    mozdult();
}

bool Torzs::torles() {
    if (szerkeszt() || cursor_->eof() || cursor_->recno() == 0) return false;
    if (leiras_.hookok.torolheto && !leiras_.hookok.torolheto(*this)) return false;
    if (g().bx[0] && !prompter().question(Ikon::Hiba, "Törlés", "Biztos benne?", false)) return false;
    if (leiras_.hookok.torles_megerosites && !leiras_.hookok.torles_megerosites(*this)) return false;
    if (auto st = zarol(); !st.ok()) {
        prompter().message(Ikon::Figyelmeztetes, "Figyelem!", st.error().message);
        return false;
    }
    if (leiras_.hookok.torles_fuggok) {
        if (auto fst = leiras_.hookok.torles_fuggok(*this); !fst.ok()) {
            elenged();
            prompter().message(Ikon::Figyelmeztetes, "Törlés", fst.error().message);
            mozdult();
            return false;
        }
    }
    Status st = cursor_->delete_record();
    if (st.ok())
        st = egyutt_ir(*cursor_, leiras_.hookok.torles_egyutt ? leiras_.hookok.torles_egyutt(*this)
                                                               : std::vector<table::Cursor*>{});
    elenged();
    bool ok = st.ok();
    if (leiras_.hookok.torles_vege) leiras_.hookok.torles_vege(*this, ok);
    if (!ok) {
        // The deletion is not left waiting in the buffer: reverted, and the user is told.
        cursor_->revert();
        prompter().message(Ikon::Figyelmeztetes, "Adathiba",
                           st.error().kind == ErrorKind::Conflict || st.error().kind == ErrorKind::Locked
                               ? std::string(kModositasHiba)
                               : "A törlés nem sikerült: " + st.error().message);
    }
    (void)lista_->olvas();
    if (leiras_.torles_utan.elso || cursor_->eof()) (void)elso();
    mozdult();
    return ok;
}

void Torzs::kilepes() {
    if (szerkeszt()) return;
    if (!leiras_.ujtetatad.empty()) g().ujtetatad = szoveg(leiras_.ujtetatad);
}

// ---- print and export ----

Result<Cursor> Torzs::masolat(const table::Predicate& melyek) {
    std::vector<table::FieldDef> defs;
    for (auto& d : cursor_->schema().defs()) {
        bool skip = false;
        for (auto& k : leiras_.export_kihagy) skip = skip || qs(d.name).compare(qs(k), Qt::CaseInsensitive) == 0;
        if (!skip) defs.push_back(d);
    }
    auto temp = table::create_temp(env_.mappa.string(), defs);
    if (!temp) return temp.error();
    // Read through the unbuffered view in the register's order, so that an edit waiting in the
    // buffer is not copied.
    auto view = masik_->again();
    if (!view) return view.error();
    if (!leiras_.sorrendek.empty()) (void)view->set_order(leiras_.sorrendek[size_t(sorrend_)].tag);
    VEXO_TRY(view->go_top());
    for (; !view->eof();) {
        table::Record r = view->record();
        if (!melyek || melyek(r)) {
            std::vector<std::pair<int, Value>> values;
            for (int i = 0; i < temp->schema().field_count(); ++i) {
                auto v = r.get(temp->schema().field(i).name);
                if (v) values.emplace_back(i, *v);
            }
            VEXO_TRY(temp->append_fields(values));
        }
        VEXO_TRY(view->skip());
    }
    VEXO_TRY(temp->go_top());
    return temp;
}

Status Torzs::nyomtat(const table::Predicate& melyek, QWidget* szulo) {
    if (leiras_.nyomtatas.empty()) return {};
    auto temp = masolat(melyek);
    if (!temp) return temp.error();
    temp->table().set_temporary();
    GlobalsSource variables(g());
    report::Context ctx;
    ctx.env.functions = &shell_functions();
    ctx.env.variables = &variables;
    ctx.datnyomtat = g().datnyomtat;
    ctx.komnyomtat = g().komnyomtat;
    ctx.hcsiknyomtat = g().hcsiknyomtat;
    report::PrintJob job;
    job.destination = report::route(g().bx[1], g().bx[2]);
    job.parent = szulo;
    return report::print_report(env_.nyomtatasi_mintak, leiras_.nyomtatas, *temp, ctx, job);
}

Status Torzs::exportal() {
    if (leiras_.export_nev.empty() || !env_.fajlok) return {};
    auto temp = masolat();
    if (!temp) {
        prompter().message(Ikon::Hiba, "Hiba!", temp.error().message);
        return temp.error();
    }
    return excelbe(std::move(*temp), dated_name(leiras_.export_nev), *env_.fajlok, prompter());
}

}  // namespace vexo::shell
