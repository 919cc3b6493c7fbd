#pragma once
// The generic register ("törzs"): the form shape of every master-data editor. A list of a
// table's records beside the fields of the current record; a browse state ("Új tétel",
// "Módosítás", "Törlés", "Kilépés") and an edit state ("Mentés", "Mégsem"); the code typed
// only for a new record and refused when a saved record has it; a search box that moves to
// the first record whose key begins with the typed text and takes back a character that
// finds nothing; print with a report layout, and a spreadsheet export on a right click.
//
// A register is described as data (TorzsLeiras): its table, orders, list columns, detail
// fields on tab pages, code field, buffering, print layout and export name, and hooks for the
// rules of its own (defaults of a new record, rules on a change, checks on leaving a field,
// the ordered checks of "Mentés", fields derived when saving, what follows a save, a guard
// of deletion). This model runs headless; torzs_view.h shows it.
//
//     TorzsLeiras l;
//     l.nev = "gyujtok";  l.fejlec = "Gyűjtő törzs kezelése";  l.hazon = 6;
//     l.tabla = [](const Globals&) { return std::string("gyujtok.dbf"); };
//     l.sorrendek = {{"gyujtosz", "gyujtosz"}, {"gyujtonev", "gyujtonev"}};
//     l.oszlopok = {{"Gyűjtő", "gyujtosz", 0}, {"Gyűjtőnév", "gyujtonev", 1}};
//     l.kod = "gyujtosz";  l.kod_hiba = "Már létező gyűjtő, válasszon másikat!";
//     l.mezok = {{"gyujtosz", "&Gyűjtő:", Vezerlo::Szoveg, "!!"}, {"gyujtonev", "M&egnevezés:"}};
//     l.mezok[0].mikor = Mikor::UjRekord;
//     l.hookok.ellenorzesek.push_back([](Torzs& t) -> std::optional<Megallas> { ... });
//     auto t = Torzs::open(l, env);             // then torzskez::run(l, nezet, env)
//
// Buffering is chosen per register:
//   - optimistic (Buffering::TableOptimistic, RowOptimistic): "Mentés" writes back; a record
//     another user changed meanwhile makes the whole write fail: every buffered change is
//     reverted and "Nem sikerült végrehajtani a módosítást, ..." ("Adathiba") is shown;
//   - pessimistic (RowPessimistic, TablePessimistic): "Módosítás" and "Törlés" lock the record
//     first; while another user holds it the user is told who edits it (lockholder.h: the
//     holder leaves a note while the lock lasts) and the register stays in browse state. The
//     lock lasts until "Mentés" or "Mégsem".
// A new record's code is tested against the saved records on an unbuffered second view
// before the write and again under the table's append lock during it, so two users adding
// one code get one record and one refusal.
//
// What the registers built on it take from where:
//   - a company-year table: `tabla` from the globals (`g.hovape`, `g.hovaa`);
//   - many tabs (the employee register's nine): `lapok`, each field's `lap`; controls the
//     description cannot give are added by the form's builder (TorzsNezet::epit) and enabled
//     with the model's map through torzskez::hozzaad;
//   - lists from code tables: `elemforras`; values kept beside the table (a secret, a
//     computed box): `forras`, and the `rekord` hook to follow the current record;
//   - year rules: the `allapot` hook hides and shows fields (`mutat`), enables them (`engedelyez`);
//   - rules between fields (ticking one unticks another): `valtozott`; rules that follow each
//     key typed in a box (a composed name): `gepelesre` and `gepeles`; checks on leaving a
//     field: `elhagyva`; the save's checks in their order: `ellenorzesek` with `kod_helye`;
//   - what a save writes besides the record: `iras` (before the write-back) and `mentes_utan`;
//   - after a save the list in the first order again: `mentes_utan` calls rendez(0).

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/result.h"
#include "platform/core/value.h"
#include "platform/table/cursor.h"
#include "shell/controlsource.h"
#include "shell/fieldsource.h"
#include "shell/filedialog.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/kodkiv.h"
#include "shell/lockholder.h"
#include "shell/prompter.h"

class QWidget;

namespace vexo::shell {

class Torzs;

// An order of the list: the tag ("" record order) and the field the search box compares.
struct TorzsSorrend {
    std::string tag;
    std::string mezo;
};

// A column of the list. A header click switches to the order `sorrend` (-1: none).
struct TorzsOszlop {
    TorzsOszlop(std::string f = {}, std::string m = {}, int s = -1, std::string mask = {}, int w = 0)
        : fejlec(std::move(f)), mezo(std::move(m)), sorrend(s), maszk(std::move(mask)), szelesseg(w) {}
    std::string fejlec;
    std::string mezo;
    int sorrend = -1;
    std::string maszk;  // display picture ("9 999 999 999")
    int szelesseg = 0;  // pixels; 0 the view's choice
};

// When a detail field may be edited in the edit state (the browse state edits nothing).
enum class Mikor { Szerkesztes, UjRekord, Soha };

enum class Vezerlo {
    Szoveg,     // sajtextbox
    Jelszo,     // sajtextbox showing a mask character for each character
    Tobbsoros,  // a multi-line text box
    Jelolo,     // sajcheckbox
    Lista,      // sajcombobox of `elemek`
    Datum,      // datumbev
    Opcio,      // option buttons, one per entry of `elemek`
    Cimke,      // a heading in bold over the fields below it (`felirat`); bound to nothing
};

using Elemek = std::vector<std::pair<std::string, Value>>;

struct TorzsMezo {
    TorzsMezo() = default;
    TorzsMezo(std::string m, std::string f = {}, Vezerlo v = Vezerlo::Szoveg, std::string mask = {})
        : mezo(std::move(m)), felirat(std::move(f)), vezerlo(v), maszk(std::move(mask)) {}
    std::string mezo;     // the table field; or a name of the form's own when `forras` binds it
    std::string felirat;  // caption, "&" before the hot key ("" no caption)
    Vezerlo vezerlo = Vezerlo::Szoveg;
    std::string maszk;    // input mask of a text box
    std::string formatum; // format letters ("K" selects the content on entry, "!" capitals)
    int lap = 0;          // tab page
    bool uj_sor = true;   // false: beside the field before it
    Mikor mikor = Mikor::Szerkesztes;
    Elemek elemek;        // entries of a list or the option buttons
    // Entries read when the register opens (from a code table); take the place of `elemek`.
    std::function<Elemek(Torzs&)> elemforras;
    bool del_urit = false;  // a list whose Del key empties the value
    // A list with no entries says where its entries come from (its tip and its empty line).
    std::string ures_lista;
    std::string kodkiv;     // the picker F2 and ">" open (kodkiv_kapcsol); "" none
    std::vector<Value> kodkiv_arg;  // the arguments the picker opens with (a category selector)
    std::string tipp;       // tooltip
    std::string allapotsor; // text shown in the register's status line while it has the focus
    int szelesseg = 0;      // pixels; 0 the view's choice
    // A source of the form's own instead of the table field (a secret, a computed value).
    std::function<SourcePtr(Torzs&)> forras;
    // A column an older table may lack: without it the control is left out.
    bool hianyozhat = false;
    // A ">" button beside the field that runs the form's action (F2 in the field presses it
    // too); the field's typed value is taken first, and the focus returns to the field.
    std::function<void(Torzs&)> gomb;
    // A text or date box whose rules follow the keys: at each change the user makes in it the
    // register's `gepeles` hook runs on the text typed so far (fields a sum or a composed text
    // depends on); a date box, at each change that leaves a whole date. The field itself is
    // written when the box is left, as every other box is.
    bool gepelesre = false;
};

// A text box of a register on tab page `lap`, its content selected on entry ("K").
TorzsMezo szoveg_mezo(std::string mezo, std::string felirat, int lap = 0, std::string maszk = {});
// A check box of a register on tab page `lap`.
TorzsMezo jelolo_mezo(std::string mezo, std::string felirat, int lap = 0);

// Where the focus goes when "Mentés" stops: the tab page and the field.
struct Megallas {
    int lap = -1;
    std::string mezo;
    // The check gives the edit up: the save ends as "Mégsem" does (a new record disappears).
    bool elvet = false;
};
using Ellenorzes = std::function<std::optional<Megallas>(Torzs&)>;

struct TorzsHookok {
    // Defaults of a new record, after the blank record is appended. No rule runs for them.
    std::function<Status(Torzs&)> alapertekek;
    // The user changed a field (the control wrote it): the form's rules set or enable others.
    // Fields a rule sets run no rule of their own.
    std::function<void(Torzs&, std::string_view mezo)> valtozott;
    // The user changed the text of a box marked `gepelesre` (a key, a paste, a deletion), and the
    // text reads as a value of the field: while the hook runs, get() of that field answers the
    // text typed so far, not yet written. The hook sets other fields (never the one typed in);
    // their controls show them at once, while the box typed in keeps its text and its cursor.
    // Without it `valtozott` runs in its place. Leaving the box writes the field and runs
    // `valtozott` as usual.
    std::function<void(Torzs&, std::string_view mezo)> gepeles;
    // The user left a field, changed or not; false keeps the focus in it.
    std::function<bool(Torzs&, std::string_view mezo)> elhagyva;
    // The checks of "Mentés" in their order; the first that answers a Megallas stops the save
    // (it has told the user why). The duplicate test of the code stands at `kod_helye`.
    std::vector<Ellenorzes> ellenorzesek;
    // Fields derived when saving, after the checks, before the write.
    std::function<Status(Torzs&)> szarmaztatott;
    // Before the write, inside it: what else the save writes (secrets, rows of other tables
    // left in the buffers of `mentes_egyutt`'s cursors). An error stops the save with its
    // message and leaves the edit open.
    std::function<Status(Torzs&)> iras;
    // The cursors holding what `iras` left in their buffers: written with the record as one unit
    // (table::write_back_all), all or nothing, also across a kill. A failed save leaves their
    // buffers as they are; `iras` runs again at the next "Mentés" and sets them anew.
    std::function<std::vector<table::Cursor*>(Torzs&)> mentes_egyutt;
    // After "Mentés": `sikerult` true when the record was written, false when the write met
    // another user's change and was reverted. The cursor then shows the stored record.
    std::function<void(Torzs&, bool sikerult)> mentes_utan;
    // After "Mégsem" (the buffer was reverted).
    std::function<void(Torzs&)> megsem_utan;
    // Before a deletion (before "Biztos benne?"): false stops it, the hook told the user why.
    std::function<bool(Torzs&)> torolheto;
    // After the record's deletion was written (true) or refused (false): a refusal puts back
    // what `torles_fuggok` deleted.
    std::function<void(Torzs&, bool torolve)> torles_vege;
    // The duplicate test of a new record's code in place of the register's own (the trimmed
    // texts equal): true when a saved record has the code. Runs before the write and again
    // under the table's append lock.
    std::function<Result<bool>(Torzs&)> kod_letezik;
    // After the state changed (browsing, a new record, a modification; also when the register
    // opens): the form enables and shows its fields.
    std::function<void(Torzs&)> allapot;
    // Another record became current, or the current one was read anew, in browse state
    // (after a move, a save, a cancel): values the form keeps beside the table follow it.
    std::function<void(Torzs&)> rekord;
    // Before printing: which records are printed; nullopt prints nothing (the user cancelled).
    // Without it every record is printed.
    std::function<std::optional<table::Predicate>(Torzs&)> nyomtatas_kor;
    // A right click on "Új tétel" in browse state.
    std::function<void(Torzs&)> uj_jobbklikk;
    // A new record's key taken at its write, under the table's append lock (which no other
    // user's append passes meanwhile): "record count + 1" and what follows from it. An error
    // stops the save with its message and leaves the edit open.
    std::function<Status(Torzs&)> uj_kulcs;
    // Before "Módosítás" enters the edit state: false refuses it (the hook told the user why).
    std::function<bool(Torzs&)> modosithato;
    // After "Biztos benne?": a further confirmation of a deletion; false stops it.
    std::function<bool(Torzs&)> torles_megerosites;
    // After the record to be deleted is locked, before its deletion: the rows that go with it
    // (locked first, then deleted). An error stops the deletion, the record stays; the hook's
    // message is shown.
    std::function<Status(Torzs&)> torles_fuggok;
    // The cursors holding the deletions `torles_fuggok` left in their buffers: written with the
    // record's deletion as one unit (table::write_back_all), all or nothing, also across a kill.
    // A refusal reverts only the record; `torles_vege` reverts these.
    std::function<std::vector<table::Cursor*>(Torzs&)> torles_egyutt;
    // The text shown when another user holds the record (pessimistic buffering); `ki` names the
    // holder from the lock notes ("más felhasználó" without one). Without it lock_message() is shown.
    std::function<std::string(Torzs&, const std::string& ki)> foglalt;
};

enum class Fokusz { Lista, Kereso, Marad };

// What follows an action: whether the first record becomes current and where the focus goes.
struct Utana {
    bool elso = false;
    Fokusz fokusz = Fokusz::Lista;
    // The search box keeps its text and its search runs again: the list goes to the first
    // record the text finds (the first record for an empty box). Otherwise the box is emptied.
    bool kereses = false;
};

// The tooltips of the buttons.
struct TorzsTippek {
    std::string uj = "Új tétel felvitele";
    std::string modositas = "Meglévő tétel módosítása";
    std::string torles = "Tétel törlése";
    std::string mentes = "Adatok mentése";
    std::string megsem = "Vissza mentés nélkül";
    std::string kilepes = "Vissza a főmenübe";
    std::string nyomtatas;
};

struct TorzsLeiras {
    std::string nev;       // the form's name
    std::string fejlec;    // heading inside the window
    std::string ablakcim;  // window title ("": the heading)
    bool bezaro_gomb = false;
    int hazon = 0;         // help topic while open, 1 again when it closes; 0 sets none
    // The table, as a path from the data folder (a company-year table through the globals).
    std::function<std::string(const Globals&)> tabla;
    table::Buffering puffer = table::Buffering::TableOptimistic;
    std::vector<TorzsSorrend> sorrendek;  // the first is the order it opens in
    std::vector<TorzsOszlop> oszlopok;
    bool lista_fejlec = true;  // the list shows its headers
    bool kereso = true;        // a search box serves the list
    bool nagybetus_kereses = true;  // the key and the field compared in capitals
    // Fields the search box compares as text, each beginning with the typed text, instead of
    // seeking the order's tag (Kodlista::set_elotag_mezok); empty: the tag's seek.
    std::vector<std::string> kereso_mezok;

    std::string kod;       // the code field: typed only for a new record, unique ("" none)
    std::string kod_hiba;  // the duplicate's message (stop icon)
    std::string kod_hiba_cim = "HIBA!";  // its title
    int kod_lap = 0;       // the page of the code field
    int kod_helye = 0;     // where the duplicate test stands among the checks
    std::string ujtetatad; // the field whose value "Kilépés" leaves in `ujtetatad` ("" none)

    std::vector<std::string> lapok;  // tab captions ("&" hot key); empty: no tabs
    // The field that receives the focus after "Új tétel" and "Módosítás" ("" the code field, and
    // the first enabled field after it on "Módosítás").
    std::string szerkesztes_fokusz;
    std::vector<TorzsMezo> mezok;

    std::string nyomtatas;           // report layout; "" no print button
    bool nyomtatas_szerkesztve = false;  // the print button is enabled in the edit state too
    std::string export_nev;          // "Rovattörzs_": the export's file name before yyyymmdd
    std::string kiemelo_mezo;        // a logical field: the list draws its rows in blue when true
    std::vector<std::string> export_kihagy;  // columns never exported nor printed

    // "Módosítás" and "Törlés" only while the list holds a record.
    bool ures_tilt = false;
    // The close box while editing cancels the edit as "Mégsem" does, and the form stays open.
    bool bezaras_megsem = false;
    // The header of the list's current order in bold, also after an order the model chose.
    bool sorrend_kiemelt = false;

    Utana mentes_utan{false, Fokusz::Kereso};
    bool mentes_kereso_szoveg = false;  // after a save the search box shows the record's key
    Utana megsem_utan{true, Fokusz::Kereso};
    Utana torles_utan{true, Fokusz::Lista};

    TorzsTippek tippek;
    TorzsHookok hookok;
};

// What the register needs of the program around it.
struct TorzsKornyezet {
    Globals& g;
    Prompter& prompter;
    std::filesystem::path mappa;             // the data folder
    FileDialog* fajlok = nullptr;            // the export's save dialog
    std::filesystem::path nyomtatasi_mintak; // the report layouts
    // A notice that does not wait (a wait window without waiting, the status line).
    std::function<void(const std::string&)> jelzes;
    const FormRegistry* urlapok = nullptr;   // forms a hook opens by name (the program's)
};

enum class Allapot { Bongeszes, Uj, Modositas };

// The message of a write-back that met another user's change.
inline constexpr const char* kModositasHiba =
    "Nem sikerült végrehajtani a módosítást, valószínűleg időközben valaki módosította az adatokat!";

class Torzs {
public:
    static Result<std::unique_ptr<Torzs>> open(const TorzsLeiras& leiras, TorzsKornyezet env);
    ~Torzs();

    const TorzsLeiras& leiras() const { return leiras_; }
    TorzsKornyezet& env() { return env_; }
    Globals& g() { return env_.g; }
    Prompter& prompter() { return env_.prompter; }
    table::Cursor& cursor() { return *cursor_; }
    Kodlista& lista() { return *lista_; }
    int sorrend() const { return sorrend_; }

    Allapot allapot() const { return allapot_; }
    bool szerkeszt() const { return allapot_ != Allapot::Bongeszes; }
    bool uj() const { return allapot_ == Allapot::Uj; }

    // ---- fields of the current record (the buffer while editing) ----
    Value get(std::string_view mezo) const;
    std::string szoveg(std::string_view mezo) const;  // trimmed text; "" for no text
    bool logikai(std::string_view mezo) const;
    // A rule's write: no rule runs for it. The controls show it at the next redraw.
    Status set(std::string_view mezo, Value v);
    // The user typed in a box marked `gepelesre` (editing only): the `gepeles` rules run with
    // `beirt`, the text so far, standing for the field; the controls of the fields they changed
    // are redrawn, the box typed in is not.
    void gepel(std::string_view mezo, const Value& beirt);
    // The control source of a field: the user's writes run the rules (valtozott).
    Result<SourcePtr> forras(std::string_view mezo);
    // The field's description; nullptr when the register has none.
    const TorzsMezo* mezo(std::string_view nev) const;

    // Enabling and showing of detail fields: set from each field's Mikor when the state
    // changes, then adjusted by the form's hook and rules.
    bool engedelyezett(std::string_view mezo) const;
    void engedelyez(std::string_view mezo, bool on);
    bool lathato(std::string_view mezo) const;
    void mutat(std::string_view mezo, bool on);
    // Enabling of a whole tab page (all enabled when the register opens).
    bool lap_engedelyezett(int lap) const;
    // A rule that ran when a field was left asks the window to move on to another tab and
    // field (the window takes the request once the rule has run).
    void fokusz_ker(Megallas hol) { fokusz_keres_ = std::move(hol); }
    std::optional<Megallas> fokusz_keres() { return std::exchange(fokusz_keres_, std::nullopt); }
    void lap_engedelyez(int lap, bool on);

    // The view listens: the record, the state or the enabling changed.
    void set_frissites(std::function<void()> f) { frissites_ = std::move(f); }
    // A further listener (a form's own controls that follow the record, such as captions).
    void add_frissites(std::function<void()> f) { figyelok_.push_back(std::move(f)); }
    // Asks the view to redraw every control and the enabling.
    void frissit();

    // ---- the list ----
    // The list row of the current record; -1 when none is current.
    int aktualis_sor() const;
    // The grid moved to a row: that record becomes current (browse state only).
    Status lep(int sor);
    Status elso();
    // Goes to the record; false when it is not listed.
    Result<bool> ugrik(uint32_t recno);
    // The search box: on a hit the record becomes current (true); a miss moves nothing.
    Result<bool> keres(std::string_view szoveg);
    // Switches to an order (an index of `sorrendek`) and goes to the first record.
    Status rendez(int sorrend);
    // The list read again (after another form changed the table).
    Status ujraolvas();
    // While editing, the current record read anew after another form wrote it: the fields this
    // edit changed keep what the user typed, except those in `atvett`, which take the stored
    // values; the write-back then compares against the record as it is now.
    Status ujraolvas_szerkesztes(const std::vector<std::string>& atvett);

    // ---- the actions ----
    Status uj_tetel();
    // False when the record cannot be edited now (another user holds it; told already).
    bool modositas();

    // Elvetve: a check gave the edit up (as "Mégsem").
    enum class Kimenet { Mentve, Megallt, Visszavonva, Hiba, Elvetve };
    struct Mentes {
        Kimenet kimenet = Kimenet::Mentve;
        Megallas hol;
    };
    Mentes mentes();
    // Whether the edit changed a field of the record since it began (a new record: since its
    // defaults were set).
    bool modositva() const;
    void megsem();
    // True when a record was deleted.
    bool torles();
    // Leaves `ujtetatad` and ends the form's run (the view closes).
    void kilepes();

    // The duplicate test of a new record's code against the saved records (the unbuffered
    // view); true when a saved record has the code.
    Result<bool> letezo_kod();

    // Copies the records (all, or those the predicate takes) in the current order without
    // the columns never exported, into a temporary table of the data folder.
    Result<table::Cursor> masolat(const table::Predicate& melyek = {});
    // Print (the report layout) and the export (right click on the print button).
    Status nyomtat(const table::Predicate& melyek, QWidget* szulo);
    Status exportal();

    // The key the search box shows after a save: the current order's field, trimmed.
    std::string kereso_kulcs() const;

private:
    Torzs(const TorzsLeiras& leiras, TorzsKornyezet env);
    void allapot_beallit(Allapot a);
    void mozdult();
    bool pesszimista() const;
    Status zarol();
    void elenged();

    const TorzsLeiras& leiras_;
    TorzsKornyezet env_;
    std::unique_ptr<table::Cursor> cursor_;
    std::unique_ptr<table::Cursor> masik_;  // unbuffered view for the duplicate test
    std::unique_ptr<Kodlista> lista_;
    std::unique_ptr<CursorFields> mezok_;
    std::map<std::string, SourcePtr, std::less<>> forrasok_;
    std::map<std::string, bool, std::less<>> engedelyek_;
    std::map<std::string, bool, std::less<>> lathatok_;
    std::map<int, bool> lapok_;
    std::function<void()> frissites_;
    std::vector<std::function<void()>> figyelok_;
    Allapot allapot_ = Allapot::Bongeszes;
    int sorrend_ = 0;
    uint32_t zarolt_ = 0;  // the record locked for the edit (pessimistic)
    std::unique_ptr<LockNotes> jegyzetek_;  // who holds that lock, for the other users
    uint32_t elotte_ = 0;  // the record current before "Új tétel"
    std::vector<Value> eredeti_;  // the edited record's fields as the edit began (a new one's defaults)
    std::optional<Megallas> fokusz_keres_;  // a rule's request to move the focus
    // The field typed in and its text so far, while the `gepeles` rules run.
    std::optional<std::pair<std::string, Value>> gepelt_;
};

// A check that stops the save with a message: shows it and answers where the focus goes.
std::optional<Megallas> megallit(Torzs& t, Ikon ikon, std::string_view cim, std::string_view szoveg, int lap,
                                 std::string mezo);

}  // namespace vexo::shell
