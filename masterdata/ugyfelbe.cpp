#include "masterdata/ugyfelbe.h"

#include <QString>
#include <algorithm>

#include "masterdata/olszteszt.h"
#include "masterdata/titkok.h"
#include "platform/onlineszamla/onlineszamla.h"
#include "platform/table/cursor.h"
#include "shell/adoszvizsg.h"
#include "shell/fields.h"
#include "shell/formregistry.h"
#include "shell/helpers.h"
#include "shell/shellexec.h"
#include "shell/ugyfval.h"

namespace vexo::masterdata {

using shell::Elemek;
using shell::Ikon;
using shell::jelolo_mezo;
using shell::Megallas;
using shell::Mikor;
using shell::szoveg_mezo;
using shell::Torzs;
using shell::TorzsMezo;
using shell::Vezerlo;
using shell::text::trim;
using table::Cursor;
using table::OpenMode;

namespace {

constexpr int kAdatok1 = 0, kAdatok2 = 1, kCimek = 2, kBank = 3;

const char* const kKepzes[] = {"szakkep075", "szkk105", "szkk105mb"};

using shell::read_rows;

struct Cimmezok {
    const char *ktnev, *ktjell, *hsz, *ep, *lh, *em, *ajto, *osszes;
};
constexpr Cimmezok kSzekhely{"cim_ktnev", "cim_ktjell", "cim_hsz", "cim_ep", "cim_lh", "cim_em", "cim_ajto", "cim"};
constexpr Cimmezok kTelephely{"th_ktnev", "th_ktjell", "th_hsz", "th_ep", "th_lh", "th_em", "th_ajto", "telephely"};

bool cim_resze(std::string_view mezo) {
    for (const Cimmezok* c : {&kSzekhely, &kTelephely})
        for (const char* f : {c->ktnev, c->ktjell, c->hsz, c->ep, c->lh, c->em, c->ajto})
            if (mezo == f) return true;
    return false;
}

}  // namespace

bool shown_in(const Kapcsolo& k, int ev) {
    return (!k.tol || ev >= k.tol) && (!k.ig || ev <= k.ig);
}

const std::vector<Kapcsolo>& kapcsolok() {
    static const std::vector<Kapcsolo> k = {
        {"afas", "Áfás", true, 0, 0},
        {"mg", "Mezőgazdasági vállalkozás", false, 0, 0},
        {"evas", "EVA alany", false, 0, 0},
        {"atalanyado", "Átalányadó", false, 0, 0},
        {"katas", "KATA alany", false, 0, 0},
        {"kivas", "KIVA alany", false, 0, 0},
        {"puafas", "Pénzforgalmi ÁFA", false, 0, 0},
        {"szakkalany", "Szakképzési hozzájárulás alany", true, 0, 0},
        {"olmkapcs", "Importálás munkaidő nyilvántartásból", false, 0, 0},
        {"gyakkep", "Nem főtevékenységként gyakorlati képzést folytató", false, 0, 2016},
        {"kisvall", "Kis- és középvállalkozásnak minősülő", true, 0, 0},
        {"nonprofit", "Nonprofit gazdasági társaságnak minősülő", false, 0, 0},
        {"kataskk", "KATA Koronavírus kedvezmény", false, 0, 0},
        {"szakkep075", "Tanulót foglalkoztat (Szkt. 107.§ (3b) kedvezmény)", false, 2018, 0},
        {"szkk105", "Kedvezmény Szkt. 105.§ (3) szerint", false, 2018, 0},
        {"szkk105mb", "Kedvezmény Szkt. 105.§ (3) szerint, csak minimálbérig", true, 2018, 0},
    };
    return k;
}

std::string teljes_nev(std::string_view elotag, std::string_view vezetek, std::string_view kereszt) {
    return trim(trim(elotag) + " " + trim(vezetek) + " " + trim(kereszt));
}

std::string osszefuzott_cim(const CimReszek& r) {
    std::string s = trim(r.ktnev) + " " + trim(r.tipus);
    const std::pair<const std::string*, const char*> parts[] = {
        {&r.hsz, "."}, {&r.ep, ". ép."}, {&r.lh, ". lh."}, {&r.em, ". em."}, {&r.ajto, ". ajtó"}};
    for (auto& [part, suffix] : parts)
        if (!trim(*part).empty()) s = trim(s) + " " + trim(*part) + suffix;
    // An address of no street name and type gets no leading blank.
    return trim(s);
}

bool ervenyes_azonosito(std::string_view azonosito) {
    return trim(azonosito).empty() || shell::azonosito_ervenyes(azonosito);
}

std::optional<IsmeretlenKonyv> konyv_mappa(std::string_view nev) {
    if (nev.size() < 5 || nev.size() > 8) return std::nullopt;
    std::string_view id = nev.substr(0, nev.size() - 4), year = nev.substr(nev.size() - 4);
    for (char c : id)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return std::nullopt;
    int y = 0;
    for (char c : year) {
        if (c < '0' || c > '9') return std::nullopt;
        y = y * 10 + (c - '0');
    }
    if (y < 1991 || y > 2049) return std::nullopt;
    return IsmeretlenKonyv{std::string(id), y};
}

std::string olsz_sugo_cim() {
    auto conf = Cursor::open("conf.dbf", OpenMode::ReadOnly);
    if (!conf || !conf->go_top().ok() || conf->eof()) return {};
    return shell::field_text(*conf, "olszsugo");
}

// ---- the register ----

Ugyfelbe::Ugyfelbe(secrets::KeyHolder& keys) : keys_(keys) {
    auto secret = [this](std::string& var) {
        return std::make_shared<shell::VariableSource>([&var] { return Value(var); },
                                                       [this, &var](const Value& v) -> Status {
                                                           if (!v.is_text()) return Error(ErrorKind::Invalid, "Hibás adattípus!");
                                                           var = v.text();
                                                           titok_valtozott_ = true;
                                                           return {};
                                                       });
    };
    jelszo_src_ = secret(jelszo_);
    alairo_src_ = secret(alairo_);
    epit();
}

Result<std::unique_ptr<Torzs>> Ugyfelbe::open(shell::TorzsKornyezet env) {
    // The code tables of the drop-down lists.
    ktjelleg_.clear();
    for (auto& r : read_rows(env.mappa / "ktjelleg.dbf", {"kod", "ktjelleg"})) ktjelleg_.emplace_back(r[0], r[1]);
    koronalista_.clear();
    for (auto& r : read_rows(env.mappa / "koronaklist.dbf", {"megnev"})) koronalista_.push_back(r[0]);
    // The online-invoice library is loaded with the program (a stand-in where it is missing).
    auto store = secrets::Store::open(env.mappa, keys_);
    if (store) {
        store_.emplace(std::move(*store));
        titok_hiba_.clear();
    } else {
        store_.reset();
        titok_hiba_ = store.error().message;
    }
    return Torzs::open(leiras_, std::move(env));
}

void Ugyfelbe::titkok_betolt(Torzs& t) {
    jelszo_.clear();
    alairo_.clear();
    titok_valtozott_ = false;
    std::string id = t.szoveg("azonosito");
    if (store_ && !id.empty()) {
        for (auto [name, var] : {std::pair{kJelszo, &jelszo_}, std::pair{kAlairo, &alairo_}}) {
            auto v = store_->get(id, name);
            if (v && *v) *var = **v;
            else if (!v && t.env().jelzes) t.env().jelzes(v.error().message);
        }
    }
    jelszo_src_->changed();
    alairo_src_->changed();
}

Status Ugyfelbe::titkok_ment(Torzs& t) {
    if (!titok_valtozott_) return {};
    if (!store_) return Error(ErrorKind::NotFound, titok_hiba_);
    std::string id = t.szoveg("azonosito");
    VEXO_TRY(store_->put(id, kJelszo, trim(jelszo_)));
    VEXO_TRY(store_->put(id, kAlairo, trim(alairo_)));
    titok_valtozott_ = false;
    return {};
}

void Ugyfelbe::globalisok(shell::Globals& g, Torzs& t) {
    g.afasvall = t.logikai("afas");
    g.vszx = true;
    g.mgx = t.logikai("mg");
    g.puafasx = t.logikai("puafas");
    g.katasx = t.logikai("katas");
    g.kataskkx = t.logikai("kataskk");
    g.kivasx = t.logikai("kivas");
    g.evasx = t.logikai("evas");
    Value tax = t.get("adoszam");
    g.ugyfeladoszamx = tax.is_text() ? tax.text() : std::string();
    g.koronakedv = t.logikai("koronak");
    g.koronakedv2 = t.logikai("koronak2");
    g.szakkep75 = t.logikai("szakkep075");
    g.szakkepkedv105 = t.logikai("szkk105");
    g.szakkepkedv105mb = t.logikai("szkk105mb");
    // The import from the time tracking works in the books from 2013.
    static const Kapcsolo olm_import{"olmkapcs", "Importálás munkaidő nyilvántartásból", false, 2013, 0};
    g.olmkapcsx = shown_in(olm_import, g.ev) && t.logikai("olmkapcs");
}

void Ugyfelbe::engedelyek(Torzs& t) {
    const int ev = t.g().ev;
    for (const Kapcsolo& k : kapcsolok()) t.mutat(k.mezo, shown_in(k, ev));
    static const Kapcsolo gyakkep17{"gyakkep17", "", false, 2017, 2017};  // the training code of 2017
    t.mutat(gyakkep17.mezo, shown_in(gyakkep17, ev));
    if (!t.szerkeszt()) return;
    // Every switch, both relief lists and the training code are enabled by their Mikor; then:
    if (t.uj()) {
        t.engedelyez("kataskk", false);
    } else {
        t.engedelyez("kataskk", t.logikai("katas"));
        for (const char* f : kKepzes) t.engedelyez(f, t.logikai("szakkalany"));
    }
    // The secrets can be typed only while the store can keep them.
    t.engedelyez("jelszo", store_.has_value());
    t.engedelyez("alairo", store_.has_value());
}

void Ugyfelbe::szabalyok(Torzs& t, std::string_view mezo) {
    auto off = [&t](std::initializer_list<const char*> fields) {
        for (const char* f : fields) (void)t.set(f, Value(false));
    };
    if (mezo == "nev_t" || mezo == "nev_v" || mezo == "nev_k") {
        (void)t.set("nev", Value(teljes_nev(t.szoveg("nev_t"), t.szoveg("nev_v"), t.szoveg("nev_k"))));
        return;
    }
    if (cim_resze(mezo)) {
        auto type_name = [this](const std::string& code) {
            for (auto& [k, n] : ktjelleg_)
                if (k == code && !code.empty()) return n;
            return std::string();
        };
        for (const Cimmezok* c : {&kSzekhely, &kTelephely}) {
            CimReszek r{t.szoveg(c->ktnev), type_name(t.szoveg(c->ktjell)), t.szoveg(c->hsz), t.szoveg(c->ep),
                        t.szoveg(c->lh),    t.szoveg(c->em),                  t.szoveg(c->ajto)};
            (void)t.set(c->osszes, Value(osszefuzott_cim(r)));
        }
        return;
    }
    const bool on = t.logikai(mezo);
    if (mezo == "atalanyado" && on) off({"evas", "katas"});
    else if (mezo == "katas") {
        if (on) off({"evas", "kivas"});
        else off({"kataskk"});
        t.engedelyez("kataskk", on);
    } else if (mezo == "kivas" && on) off({"evas", "katas"});
    else if (mezo == "szakkalany") {
        if (on) {
            off({"kivas"});
            (void)t.set("szkk105mb", Value(true));
        } else {
            off({"szakkep075", "szkk105", "szkk105mb"});
        }
        for (const char* f : kKepzes) t.engedelyez(f, on);
    } else if (mezo == "gyakkep" && on) off({"evas", "atalanyado"});
    else if (mezo == "kisvall" && on) off({"atalanyado"});
    else if (mezo == "nonprofit" && on) off({"evas"});
    else if ((mezo == "kataskk" || mezo == "szakkep075") && on) off({"atalanyado"});
    else if (mezo == "szkk105" && on) off({"szkk105mb"});
    else if (mezo == "szkk105mb" && on) off({"szkk105"});
    else if (mezo == "koronak")
        (void)t.set("koronaktip", Value(on && !koronalista_.empty() ? koronalista_.front() : std::string()));
    else if (mezo == "koronak2") (void)t.set("koronakti2", Value(Decimal(on ? 1 : 0)));
}

bool Ugyfelbe::elhagy(Torzs& t, std::string_view mezo) {
    struct Kod {
        const char* mezo;
        const char* tabla;
        const char* oszlop;
        const char* hiba;
    };
    static const Kod kodok[] = {{"teaor", "teaor.dbf", "teaor", "Nem létező TEÁOR! Folytassuk?"},
                                {"teaor08", "teaor08.dbf", "teaor", "Nem létező TEÁOR! Folytassuk?"},
                                {"szakmakod", "szakma09.dbf", "kod", "Nem létező kód! Folytassuk?"}};
    for (const Kod& k : kodok) {
        if (mezo != k.mezo) continue;
        std::string typed = t.szoveg(mezo);
        if (typed.empty()) return true;
        for (auto& row : read_rows(t.env().mappa / k.tabla, {k.oszlop, "megnev"})) {
            if (row[0].starts_with(typed)) {
                if (t.env().jelzes) t.env().jelzes(row[0] + " - " + row[1]);
                return true;
            }
        }
        if (t.prompter().question(Ikon::Kerdes, "Hiba!", k.hiba, true)) return true;
        (void)t.set(mezo, Value(std::string()));
        return false;
    }
    if (mezo == "gyakkep17" && t.lathato("gyakkep17")) {
        static const char* const meanings[] = {"1 - főtevékenységként gyakorlati képzést folytató",
                                               "2 - nem főtevékenységként gyakorlati képzést folytató",
                                               "3 - gyakorlati képzést nem folytató"};
        std::string v = t.szoveg("gyakkep17");
        if (v == "1" || v == "2" || v == "3") {
            if (t.env().jelzes) t.env().jelzes(meanings[v[0] - '1']);
            return true;
        }
        t.prompter().message(Ikon::Figyelmeztetes, "Hibás érték",
                             "A mező értéke 1 (főtevékenységként gyakorlati képzést folytató), 2 (nem "
                             "főtevékenységként gyakorlati képzést folytató) vagy 3 (gyakorlati képzést nem folytató) "
                             "értéket vehet fel");
        (void)t.set("gyakkep17", Value(std::string("3")));
        return false;
    }
    return true;
}

void Ugyfelbe::epit() {
    shell::TorzsLeiras& l = leiras_;
    l.nev = "ugyfelbe";
    l.fejlec = "Ügyfél törzs kezelése";
    l.hazon = 4;
    l.tabla = [](const shell::Globals&) { return std::string("vallalk.dbf"); };
    l.sorrendek = {{"nev", "nev"}};
    l.oszlopok = {{"Név", "nev"}};
    l.lista_fejlec = false;
    l.kod = "azonosito";
    l.kod_hiba = "Már létező azonosító, válasszon másikat!";
    l.kod_lap = kAdatok1;
    l.kod_helye = 1;  // after the test of an empty identifier
    l.lapok = {"Adatok &1", "Adatok &2", "&Címek", "&Bank, Onlineszámla beállítások"};
    l.nyomtatas = "vallalk";
    l.nyomtatas_szerkesztve = true;
    l.export_nev = "Ügyféltörzs_";
    // The secrets never leave the store; older tables may still hold the columns.
    l.export_kihagy = {kJelszo, kAlairo};
    l.mentes_utan = {false, shell::Fokusz::Kereso};
    l.megsem_utan = {false, shell::Fokusz::Lista};
    l.torles_utan = {false, shell::Fokusz::Kereso};
    l.tippek = {"Új ügyfél felvitele", "Meglévő ügyfél módosítása", "Ügyfél törlése", "Adatok mentése",
                "Vissza mentés nélkül", "Vissza a főmenübe", ""};

    auto beside = [](TorzsMezo m) {
        m.uj_sor = false;
        return m;
    };
    auto& f = l.mezok;
    // "Adatok 1"
    TorzsMezo id = szoveg_mezo("azonosito", "&Azonosító:", kAdatok1, "!!!!");
    id.mikor = Mikor::UjRekord;
    f.push_back(id);
    f.push_back(szoveg_mezo("nev", "&Név:", kAdatok1));
    TorzsMezo prefix("nev_t", "Név (m.sz.):", Vezerlo::Lista);
    prefix.lap = kAdatok1;
    prefix.del_urit = true;
    prefix.elemforras = [](Torzs& t) {
        Elemek e;
        for (auto& r : read_rows(t.env().mappa / "titulus.dbf", {"titulus"})) e.emplace_back(r[0], Value(r[0]));
        return e;
    };
    f.push_back(prefix);
    f.push_back(beside(szoveg_mezo("nev_v", "", kAdatok1)));
    f.push_back(beside(szoveg_mezo("nev_k", "", kAdatok1)));
    f.push_back(szoveg_mezo("lanynev", "Születési név:", kAdatok1));
    f.push_back(szoveg_mezo("anyjaneve", "Anyja neve:", kAdatok1));
    TorzsMezo start("vallkezd", "Vállalk. kezdete:", Vezerlo::Datum);
    start.lap = kAdatok1;
    f.push_back(start);
    f.push_back(szoveg_mezo("fax", "Fax:", kAdatok1));
    f.push_back(szoveg_mezo("email", "E-mail:", kAdatok1));
    f.push_back(szoveg_mezo("telefon", "Tel.:", kAdatok1));
    f.push_back(szoveg_mezo("kapcsolat", "Kapcsolat:", kAdatok1));
    f.push_back(jelolo_mezo("inaktiv", "Inaktív", kAdatok1));
    f.push_back(jelolo_mezo("koronak", "Koronavírus kedvezmény (2020)", kAdatok1));
    TorzsMezo kind1("koronaktip", "", Vezerlo::Lista);
    kind1.lap = kAdatok1;
    kind1.uj_sor = false;
    kind1.elemforras = [this](Torzs&) {
        Elemek e;
        for (auto& n : koronalista_) e.emplace_back(n, Value(n));
        return e;
    };
    f.push_back(kind1);
    f.push_back(jelolo_mezo("koronak2", "Koronavírus kedvezmény 2 (2021)", kAdatok1));
    TorzsMezo kind2("koronakti2", "", Vezerlo::Lista);
    kind2.lap = kAdatok1;
    kind2.uj_sor = false;
    kind2.elemforras = [](Torzs& t) {
        Elemek e;
        int n = 0;
        for (auto& r : read_rows(t.env().mappa / "koronaklist2.dbf", {"megnev"})) e.emplace_back(r[0], Value(Decimal(++n)));
        return e;
    };
    f.push_back(kind2);

    // "Adatok 2"
    f.push_back(szoveg_mezo("szulhely", "Születési hely:", kAdatok2));
    TorzsMezo born("szulido", "Születési idő:", Vezerlo::Datum);
    born.lap = kAdatok2;
    f.push_back(born);
    f.push_back(szoveg_mezo("adoszam", "Adószám:", kAdatok2, "99999999-9-99"));
    f.push_back(szoveg_mezo("adoazon", "Adóazonosító:", kAdatok2, "9999999999"));
    f.push_back(szoveg_mezo("kadoszam", "Köz. adósz.:", kAdatok2, "!!!!!!!!!!!!!!!"));
    f.push_back(szoveg_mezo("tbtorzs", "TB törzsszám:", kAdatok2, "999999999999"));
    f.push_back(szoveg_mezo("tajszam", "TAJ szám:", kAdatok2, "999999999"));
    f.push_back(szoveg_mezo("kshszam", "KSH szám:", kAdatok2, "99999999999999999"));
    for (auto [fld, cap, mask, picker] : {std::tuple{"teaor", "TEÁOR:", "9999", "teaorkiv"},
                                          std::tuple{"teaor08", "TEÁOR '08:", "9999", "teaorkiv08"},
                                          std::tuple{"szakmakod", "Szakmakód:", "999999", "szakmakodkiv"}}) {
        TorzsMezo m = szoveg_mezo(fld, cap, kAdatok2, mask);
        m.kodkiv = picker;
        f.push_back(m);
    }
    f.push_back(szoveg_mezo("evnyilvsz", "EV nyilv.szám:", kAdatok2, "!!!!!!!!!!"));
    bool left = true;
    for (const Kapcsolo& k : kapcsolok()) {
        TorzsMezo m = jelolo_mezo(k.mezo, k.felirat, kAdatok2);
        m.uj_sor = left;
        left = !left;
        if (std::string_view(k.mezo) == "afas") m.allapotsor = "Áfás vállalkozó";
        if (std::string_view(k.mezo) == "mg") m.tipp = "Mezőgazdasági vállalkozó";
        f.push_back(m);
    }
    f.push_back(szoveg_mezo("gyakkep17", "Gyakorlati képzésre vonatkozóan:", kAdatok2, "9"));

    // "Címek": the seat and the site, each with its joined address.
    for (auto [c, cap] : {std::pair{&kSzekhely, "Cím:"}, std::pair{&kTelephely, "Telephely:"}}) {
        bool seat = c == &kSzekhely;
        f.push_back(szoveg_mezo(seat ? "irsz" : "tirsz", cap, kCimek));
        f.push_back(beside(szoveg_mezo(seat ? "varos" : "tvaros", "város", kCimek)));
        f.push_back(szoveg_mezo(c->ktnev, "közt. neve", kCimek));
        TorzsMezo type(c->ktjell, "", Vezerlo::Lista);
        type.lap = kCimek;
        type.uj_sor = false;
        type.elemforras = [this](Torzs&) {
            Elemek e;
            for (auto& [k, n] : ktjelleg_) e.emplace_back(n + "  " + k, Value(k));
            return e;
        };
        // No official list of street types is shipped: the user adds the rows the addresses need.
        type.ures_lista = "A közterület-jellegek listája üres: a > gombbal (vagy F2-vel) vehet fel újat.";
        type.tipp = "Közterület jellege; a > gomb (F2) a közterület-jellegek listáját nyitja meg";
        type.gomb = [this](Torzs& t) {
            if (!t.env().urlapok || !t.env().urlapok->open("ktjellkez")) {
                t.prompter().message(shell::Ikon::Informacio, shell::kCimFigyelem, shell::kNotAvailable);
                return;
            }
            ktjelleg_.clear();
            for (auto& r : read_rows(t.env().mappa / "ktjelleg.dbf", {"kod", "ktjelleg"})) ktjelleg_.emplace_back(r[0], r[1]);
        };
        f.push_back(type);
        f.push_back(szoveg_mezo(c->hsz, "hsz.", kCimek));
        f.push_back(beside(szoveg_mezo(c->ep, "ép.", kCimek)));
        f.push_back(beside(szoveg_mezo(c->lh, "lh.", kCimek)));
        f.push_back(szoveg_mezo(c->em, "em.", kCimek));
        f.push_back(beside(szoveg_mezo(c->ajto, "ajtó", kCimek)));
        TorzsMezo joined = szoveg_mezo(c->osszes, "", kCimek);
        joined.mikor = Mikor::Soha;
        f.push_back(joined);
    }

    // "Bank, Onlineszámla beállítások"
    f.push_back(szoveg_mezo("bank", "Bank neve:", kBank));
    TorzsMezo bankcim("bankcim", "Bank címe:", Vezerlo::Tobbsoros);
    bankcim.lap = kBank;
    f.push_back(bankcim);
    f.push_back(szoveg_mezo("bankszla", "Számlaszám:", kBank, "99999999-99999999-99999999"));
    TorzsMezo online("", "Onlineszámla beállítások", Vezerlo::Cimke);
    online.lap = kBank;
    f.push_back(online);
    f.push_back(szoveg_mezo("osauser", "Felhasználónév:", kBank));
    TorzsMezo pw("jelszo", "Jelszó:", Vezerlo::Jelszo);
    pw.lap = kBank;
    pw.formatum = "K";
    pw.forras = [this](Torzs&) { return jelszo_src_; };
    f.push_back(pw);
    TorzsMezo key("alairo", "XML aláírókulcs:", Vezerlo::Jelszo);
    key.lap = kBank;
    key.formatum = "K";
    key.forras = [this](Torzs&) { return alairo_src_; };
    f.push_back(key);

    // The rules.
    auto& h = l.hookok;
    h.alapertekek = [this](Torzs& t) -> Status {
        for (const Kapcsolo& k : kapcsolok()) VEXO_TRY(t.set(k.mezo, Value(k.uj)));
        VEXO_TRY(t.set("vsz", Value(true)));
        jelszo_.clear();
        alairo_.clear();
        titok_valtozott_ = false;
        jelszo_src_->changed();
        alairo_src_->changed();
        return {};
    };
    h.allapot = [this](Torzs& t) { engedelyek(t); };
    h.rekord = [this](Torzs& t) { titkok_betolt(t); };
    h.valtozott = [this](Torzs& t, std::string_view m) { szabalyok(t, m); };
    h.elhagyva = [this](Torzs& t, std::string_view m) { return elhagy(t, m); };
    h.ellenorzesek = {
        [](Torzs& t) -> std::optional<Megallas> {
            if (t.uj() && t.szoveg("azonosito").empty())
                return shell::megallit(t, Ikon::Hiba, "HIBA!", "Nem adott meg azonosítót!", kAdatok1, "azonosito");
            return std::nullopt;
        },
        [](Torzs& t) -> std::optional<Megallas> {
            Value v = t.get("azonosito");
            if (t.uj() && !ervenyes_azonosito(v.is_text() ? v.text() : std::string()))
                return shell::megallit(t, Ikon::Informacio, "Hibás azonosító",
                                       "Az azonosító csak az angol ABC betűit ill. számokat tartalmazhat (szóközt, "
                                       "írásjelet, ékezetes betűt nem)!",
                                       kAdatok1, "azonosito");
            return std::nullopt;
        },
        [](Torzs& t) -> std::optional<Megallas> {
            std::string digits = shell::csakszam(t.szoveg("adoszam"));
            bool ok = digits.empty() || ((digits.size() == 10 || digits.size() == 11) && shell::adoszvizsg(digits));
            if (ok || t.prompter().question(Ikon::Figyelmeztetes, "ADATHIBA!", "Hibás adószám! Folytassam a mentést?", false))
                return std::nullopt;
            return Megallas{kAdatok2, "adoszam"};
        },
        [](Torzs& t) -> std::optional<Megallas> {
            if (t.logikai("inaktiv") && t.szoveg("azonosito") == shell::current_client_id(t.g())) {
                t.prompter().message(Ikon::Informacio, "Hibás érték!",
                                     "A kiválasztott (aktív) ügyfél nem állítható be inaktívként!");
                (void)t.set("inaktiv", Value(false));
                return Megallas{kAdatok1, "inaktiv"};
            }
            return std::nullopt;
        },
    };
    // The secrets are written only while the store can keep them; the write-back follows.
    h.iras = [this](Torzs&) -> Status {
        if (titok_valtozott_ && !store_) return Error(ErrorKind::NotFound, titok_hiba_);
        return {};
    };
    h.mentes_utan = [this](Torzs& t, bool ok) {
        if (ok)
            if (auto st = titkok_ment(t); !st.ok())
                t.prompter().message(Ikon::Hiba, "HIBA!", "Az online számla jelszava nem menthető: " + st.error().message);
        // The process-wide copies follow the current client's stored record: what was written,
        // or after a failed write what another user wrote.
        if (!t.szoveg("azonosito").empty() && t.szoveg("azonosito") == shell::current_client_id(t.g())) globalisok(t.g(), t);
    };
    h.torolheto = [](Torzs& t) {
        if (t.szoveg("azonosito") == "MINT") {
            t.prompter().message(Ikon::Hiba, "Hiba!", "A mintakönyvelés nem törölhető!");
            return false;
        }
        if (t.szoveg("azonosito") == shell::current_client_id(t.g())) {
            t.prompter().message(Ikon::Hiba, "Hiba!", "Az aktív könyvelés nem törölhető!");
            return false;
        }
        return true;
    };
    h.nyomtatas_kor = [](Torzs& t) -> std::optional<table::Predicate> {
        int answer = t.prompter().ask(Ikon::Kerdes, "Ügyfél törzs", "Az összes ügyfél adatait szeretné nyomtatni?",
                                      {"&Igen", "&Nem", "&Mégsem"}, 0, 2);
        if (answer == 0) return table::Predicate();
        if (answer != 1) return std::nullopt;
        std::string id = t.szoveg("azonosito");
        return table::Predicate([id](const table::Record& r) {
            auto v = r.get("azonosito");
            return v && v->is_text() && trim(v->text()) == id;
        });
    };
    h.uj_jobbklikk = [this](Torzs& t) { (void)ismeretlen_konyvek(t); };
}

int Ugyfelbe::ismeretlen_konyvek(Torzs& t) {
    if (!t.prompter().question(Ikon::Kerdes, "Ismeretlen könyvelések keresése",
                               "Keressem meg és rögzítsem az ügyfél törzsben a található ismeretlen könyveléseket?", false))
        return 0;
    // Folders named by an identifier and a year, in name order, so that the first one met
    // gives the year.
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(t.env().mappa, ec))
        if (e.is_directory(ec) && !e.path().filename().string().starts_with(".")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    auto c = Cursor::open((t.env().mappa / "vallalk.dbf").string(), OpenMode::Shared);
    if (!c) {
        t.prompter().message(Ikon::Hiba, "HIBA!", c.error().message);
        return 0;
    }
    int added = 0;
    for (auto& n : names) {
        auto book = konyv_mappa(n);
        if (!book) continue;
        // Under the append lock: another user's register cannot add the same client meanwhile.
        if (auto st = c->lock_append(); !st.ok()) {
            t.prompter().message(Ikon::Hiba, "HIBA!", st.error().message);
            break;
        }
        auto known = c->locate([&](const table::Record& r) {
            auto v = r.get("azonosito");
            return v && v->is_text() && trim(v->text()) == book->azonosito;
        });
        Status st = known ? Status() : Status(known.error());
        if (st.ok() && !*known)
            st = c->append({{"azonosito", Value(book->azonosito)},
                            {"nev", Value(book->azonosito)},
                            {"konyvev", Value(Decimal(book->ev))},
                            {"afas", Value(true)},
                            {"vsz", Value(true)}});
        c->unlock_append();
        if (!st.ok()) {
            t.prompter().message(Ikon::Hiba, "HIBA!", st.error().message);
            break;
        }
        if (!*known) ++added;
    }
    (void)t.ujraolvas();
    return added;
}

void Ugyfelbe::teszt(Torzs& t) {
    if (!titok_hiba_.empty() && !store_) {
        t.prompter().message(Ikon::Hiba, "Hiba", titok_hiba_);
        return;
    }
    Value tax = t.get("adoszam");
    auto r = olsz_teszt(onlineszamla::konyvtar(), t.szoveg("osauser"), jelszo_, alairo_,
                        tax.is_text() ? tax.text() : std::string());
    if (r.siker) t.prompter().message(Ikon::Informacio, "Sikeres teszt", "A teszt sikeresen lefutott!");
    else t.prompter().message(Ikon::Hiba, "Hiba", r.hiba);
}

void Ugyfelbe::sugo(Torzs& t) {
    std::string address = olsz_sugo_cim();
    if (address.empty()) {
        t.prompter().message(Ikon::Informacio, "Figyelem!",
                             "Az online számla beállításainak súgója nincs megadva (a beállítások között adható meg "
                             "a címe).");
        return;
    }
    int r = shell::ShellExec(address);
    if (r <= 32)
        t.prompter().message(Ikon::Figyelmeztetes, "Figyelem!",
                             r == shell::kShellRefused ? "A súgó címe csak https: cím lehet: " + address
                                                       : "A súgó nem nyitható meg: " + address);
}

}  // namespace vexo::masterdata
