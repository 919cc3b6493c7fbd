#include "cashbook/vexokeper.h"

#include <QDateTime>

#include "cashbook/konyv.h"
#include "cashbook/mezoindex.h"
#include "cashbook/szlalike_kiegy.h"
#include "cashbook/tetelurlap.h"
#include "platform/report/print.h"
#include "platform/table/fields.h"
#include "platform/table/structure.h"
#include "shell/excelbe.h"
#include "shell/listak.h"
#include "shell/rendezjel.h"
#include "shell/sajcontrol.h"
#include "platform/core/syserror.h"

namespace vexo::cashbook {

namespace {

using table::Cursor;

}  // namespace

const std::vector<std::string>& Vexokeper::export_mezok() {
    static const std::vector<std::string> v = {
        "sorszam",   "datum",     "bizszam",   "szoveg",    "bevetelek", "e_n_k_bev",  "fiz_afa",   "bev_osszes", "anyag_aru",
        "kozvszolg", "munkaber",  "jov_kivet", "egyeb_raf", "beruktg",   "e_n_sz_kia", "levonh_afa", "kia_osszes"};
    return v;
}

Result<std::unique_ptr<Vexokeper>> Vexokeper::open(shell::Globals& g, shell::Prompter& p, VexokeperUrlapok urlapok,
                                                   std::filesystem::path mappa) {
    helyreall_es_jelez(g.ktar, p);  // a settlement killed half-way, before the book is shown
    std::unique_ptr<Vexokeper> k(new Vexokeper(g, p, std::move(urlapok)));
    k->mappa_ = std::move(mappa);
    auto pk = pekonyv_tabla(k->mappa_.string());
    if (!pk) return pk.error();
    k->pekonyv_ = std::make_unique<Cursor>(std::move(*pk));
    auto vexo = Cursor::open(g.hova);
    if (!vexo && is_permission_error(vexo.error())) {
        // Books the user may only read are listed, searched, printed and exported all the same.
        k->csak_olvas_ = vexo.error().message;
        vexo = Cursor::open(g.hova, table::OpenMode::ReadOnly);
    }
    if (!vexo) return vexo.error();
    k->vexo_ = std::make_unique<Cursor>(std::move(*vexo));
    VEXO_TRY(k->vexo_->set_buffering(table::Buffering::TableOptimistic));
    if (auto m = VexoMezok::of(k->vexo_->schema()); !m) return m.error();
    {
        auto conf = Cursor::open((k->mappa_ / "conf.dbf").string(), table::OpenMode::ReadOnly);
        if (conf && conf->go_top().ok() && !conf->eof())
            if (auto s = conf->get("sorpero1"); s && s->is_numeric()) k->sorpero_ = int(s->as_decimal().to_int64().value_or(0));
    }
    k->nezet_ = std::make_unique<shell::Kodlista>(*k->vexo_);
    // What the first screen shows is read; the rest as the user moves on to it.
    k->nezet_->set_reszenkent(true);
    g.hazon = 15;
    VEXO_TRY(k->nezet_->olvas());
    VEXO_TRY(k->utdat_vesz());
    k->zaras_ = true;  // the whole book is in the view
    g.lehetzarni = true;
    g.reghiba = false;
    VEXO_TRY(k->elso());
    return k;
}

Vexokeper::~Vexokeper() {
    if (vexo_) vexo_->set_filter({});
    g_.hazon = 1;
}

Result<Decimal> Vexokeper::utolso_sorszam() {
    auto r = nezet_->utolso_recno();
    if (!r) return r.error();
    if (*r == 0) return Decimal(0);
    auto v = vexo_->table().value(*r, "sorszam");
    if (!v) return v.error();
    return table::decimal_of(*v);
}

Status Vexokeper::utdat_vesz() {
    g_.utdat = Value(Decimal(0));
    if (nezet_->ures()) return {};
    auto n = utolso_sorszam();
    if (!n) return n.error();
    g_.utdat = Value(*n);
    return {};
}

// Found when asked: the view's last entry is looked for from the book's end.
bool Vexokeper::zaras_engedelyezett() {
    if (!zaras_) {
        bool z = false;
        if (!nezet_->ures()) {
            auto utolso = utolso_sorszam();
            z = utolso && g_.utdat.is_numeric() && *utolso == g_.utdat.as_decimal();
        }
        zaras_ = z;
    }
    if (!*zaras_) g_.ny[2] = false;
    return *zaras_;
}

void Vexokeper::zaras_beallit() { zaras_.reset(); }

Status Vexokeper::lep(int sor) {
    if (sor < 0 || sor >= nezet_->sorok()) return {};
    if (nezet_->aktualis() == sor) return {};
    talalt_ = 0;
    return vexo_->go_to(nezet_->recno(sor));
}

Status Vexokeper::elso() {
    talalt_ = 0;
    if (nezet_->ures()) return nezet_->elejere();
    return vexo_->go_to(nezet_->recno(0));
}

Status Vexokeper::utolso() {
    talalt_ = 0;
    VEXO_TRY(nezet_->mind());
    if (nezet_->ures()) return nezet_->elejere();
    return vexo_->go_to(nezet_->recno(nezet_->sorok() - 1));
}

Status Vexokeper::frissit() { return nezet_->olvas(); }

Statusz Vexokeper::statusz() const {
    Statusz s;
    int sor = nezet_->aktualis();
    if (sor < 0) return s;
    const shell::Kodlista& n = *nezet_;
    for (int i = 0; i < kSorok; ++i) s.rovat[size_t(i)] = table::rtrimmed_of(n.mezo(sor, sormezo("rovat", i + 1)));
    s.gyujto = table::rtrimmed_of(n.mezo(sor, "gyujto"));
    s.cegnev = table::rtrimmed_of(n.mezo(sor, "cegnev"));
    s.penzegyenl = table::decimal_of(n.mezo(sor, "penzegyenl"));
    s.bankegyenl = table::decimal_of(n.mezo(sor, "bankegyenl"));
    Value d = n.mezo(sor, "afaesed");
    if (d.type() == ValueType::Date) s.afaesed = d.date();
    for (int i = 0; i < kOszlopok; ++i) s.go[size_t(i)] = table::decimal_of(n.mezo(sor, "go" + std::to_string(i + 1)));
    s.gafabe = table::decimal_of(n.mezo(sor, "gafabe"));
    s.gafavi = table::decimal_of(n.mezo(sor, "gafavi"));
    return s;
}

Status Vexokeper::uj_tetel() {
    vexo_->set_filter({});
    if (urlapok_.konyvbe2) urlapok_.konyvbe2();
    VEXO_TRY(nezet_->olvas());
    // The book's last entry may be a new one: a view reaching it keeps the year-end closing.
    VEXO_TRY(utdat_vesz());
    zaras_beallit();
    return utolso();
}

bool Vexokeper::irhato(const char* mit) {
    if (csak_olvas_.empty()) return true;
    p_.message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem,
               "A könyvelés csak olvasható (" + csak_olvas_ + "), ezért a tétel nem " + mit + ".");
    return false;
}

bool Vexokeper::modositas() {
    int sor = nezet_->aktualis();
    if (sor < 0) return false;
    if (!irhato("módosítható")) return false;
    if (!p_.question(shell::Ikon::Hiba, "Módosítás", "Biztos benne?", false)) return false;
    uint32_t n = nezet_->recno(sor);
    if (urlapok_.konyvmo2) urlapok_.konyvmo2(*vexo_, n);
    g_.modositott = true;
    if (auto st = nezet_->olvas(); !st.ok()) p_.message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
    return true;
}

bool Vexokeper::torles() {
    int sor = nezet_->aktualis();
    if (sor < 0) return false;
    if (!irhato("törölhető")) return false;
    if (g_.bx[0] && !p_.question(shell::Ikon::Figyelmeztetes, "Törlés", "Biztos benne?", false)) return false;
    uint32_t recno = nezet_->recno(sor);
    // The deleted entry's totals are left to the re-sort: the mark before the write.
    if (auto st = shell::rendezes_jelol(g_.ktar); !st.ok()) {
        p_.message(shell::Ikon::Hiba, "Adathiba", st.error().message);
        return false;
    }
    Status st = vexo_->delete_record();
    if (st.ok()) st = vexo_->write_back();
    if (!st.ok()) {
        vexo_->revert();
        p_.message(shell::Ikon::Hiba, "Adathiba", st.error().kind == ErrorKind::Conflict ? kAdathiba : st.error().message);
        (void)nezet_->olvas();
        (void)vexo_->go_to(recno);
        return false;
    }
    g_.modositott = true;
    Status r = nezet_->olvas();
    if (r.ok()) r = nezet_->tovabb(sor);
    if (!r.ok()) {
        p_.message(shell::Ikon::Hiba, shell::kCimHiba, r.error().message);
        return true;
    }
    // The position stays at the deleted entry's place: the entry after it, or the last one.
    if (!nezet_->ures()) (void)vexo_->go_to(nezet_->recno(std::min(sor, nezet_->sorok() - 1)));
    return true;
}

Status Vexokeper::szukit(const Szukites& sz) {
    auto p = szuro(sz, vexo_->schema());
    if (!p) return p.error();
    vexo_->set_filter(std::move(*p));
    VEXO_TRY(nezet_->olvas());
    zaras_beallit();
    return elso();
}

Result<std::optional<Talalat>> Vexokeper::keres(const Keresett& k) {
    const int most = nezet_->aktualis();
    const bool tovabb = most >= 0 && talalt_ != 0 && nezet_->recno(most) == talalt_;
    auto t = cashbook::keres(*nezet_, most, k, tovabb);
    if (!t) return t.error();
    if (!*t) {
        p_.message(shell::Ikon::Informacio, "Keresés", "Nincs találat!");
        return t;
    }
    talalt_ = nezet_->recno((*t)->sor);
    VEXO_TRY(vexo_->go_to(talalt_));
    return t;
}

Result<std::unique_ptr<Nyomtatosorok>> Vexokeper::sorok_kezd(const NyomtatasHalad& halad) {
    zaras_engedelyezett();  // the closing rows only where the view reaches the book's end
    NyomtatasiAdatok a;
    a.ny = g_.ny;
    a.sorok = sorpero_;
    a.kev = g_.kev;
    auto pb = Cursor::open(g_.hovape, table::OpenMode::ReadOnly);
    if (!pb) return pb.error();
    auto desks = Penztarak::of(*pb);
    if (!desks) return desks.error();
    auto sorok = Nyomtatosorok::kezd(*nezet_, *pekonyv_, *desks, a, halad);
    if (!sorok) return sorok.error();
    QDateTime most = QDateTime::currentDateTime();
    QDate d = most.date();
    QTime t = most.time();
    auto now = DateTime::from_parts(*Date::from_ymd(d.year(), d.month(), d.day()), t.hour(), t.minute(), t.second());
    g_.datnyomtat = report::stamp_text(now.value_or(DateTime()), g_.cdatnyomtat, g_.cidonyomtat);
    return sorok;
}

Status Vexokeper::nyomtelok(const NyomtatasHalad& halad) {
    auto sorok = sorok_kezd(halad);
    if (!sorok) return sorok.error();
    VEXO_TRY((*sorok)->mind());
    sorok->reset();
    VEXO_TRY(nyomtatas_vege());
    return pekonyv_->go_top();
}

Result<Nyomtatosorok*> Vexokeper::nyomtatasra(const NyomtatasHalad& halad) {
    sorok_.reset();
    auto sorok = sorok_kezd(halad);
    if (!sorok) return sorok.error();
    sorok_ = std::move(*sorok);
    return sorok_.get();
}

Status Vexokeper::nyomtatas_vege() {
    sorok_.reset();
    // Building the rows leaves the listing at the view's end.
    VEXO_TRY(nezet_->mind());
    if (nezet_->ures()) return {};
    talalt_ = 0;
    return vexo_->go_to(nezet_->recno(nezet_->sorok() - 1));
}

Status Vexokeper::exportal(shell::FileDialog& dialog) {
    int sor = nezet_->aktualis();
    uint32_t vissza = sor >= 0 ? nezet_->recno(sor) : 0;
    if (auto st = nezet_->mind(); !st.ok()) {
        p_.message(shell::Ikon::Hiba, "Hiba!", st.error().message);
        return st;
    }
    std::vector<table::FieldDef> defs;
    std::vector<int> forras;
    for (const std::string& nev : export_mezok()) {
        auto i = mezo_index(vexo_->schema(), nev);
        if (!i) return i.error();
        table::FieldDef d = vexo_->schema().field(*i);
        defs.push_back({d.name, d.type, d.width, d.decimals});
        forras.push_back(*i);
    }
    auto temp = table::create_temp(mappa_.string(), defs);
    if (!temp) {
        p_.message(shell::Ikon::Hiba, "Hiba!", temp.error().message);
        return temp.error();
    }
    const table::Table& t = vexo_->table();
    std::vector<std::pair<int, Value>> values(forras.size());
    std::string kep;
    for (int r = 0; r < nezet_->sorok(); ++r) {
        auto rec = t.read(nezet_->recno(r), kep);
        if (!rec) {
            p_.message(shell::Ikon::Hiba, "Hiba!", rec.error().message);
            return rec.error();
        }
        for (size_t i = 0; i < forras.size(); ++i) {
            values[i].first = int(i);
            if (auto v = rec->get(forras[i])) values[i].second = *v;
            else values[i].second = Value();
        }
        if (auto st = temp->append_fields(values); !st.ok()) {
            p_.message(shell::Ikon::Hiba, "Hiba!", st.error().message);
            return st;
        }
    }
    Status st = shell::excelbe(std::move(*temp), shell::dated_name("Pénztárkönyv_"), dialog, p_);
    if (vissza) (void)vexo_->go_to(vissza);
    return st;
}

}  // namespace vexo::cashbook
