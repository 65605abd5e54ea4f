// The maintenance-screen defaults driven through a small screen over a table
// of its own: saving, the questions of exit and post, both deletes, the code
// rule, the list keys and the controls bound by their column property.
#include "core/data/DataModule.h"
#include "core/data/FilaEditable.h"
#include "core/seam/Seam.h"
#include "core/ui/Abm.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "core/ui/UiKeys.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace trv;
using namespace trv::test;

namespace {

// The initial values are those of a new row. Estado starts at 20, like the table's default, and
// the insertion test expects 20 in the stored row.
struct TRPrueba {
    qint64 IdPrueba = 0;
    qint64 IdEmpresaGral = 0;
    QString Codigo;
    QString Nombre;
    bool Activo = false;
    qint32 Estado = 20;
};

const ColumnMap<TRPrueba>& ColumnasPrueba()
{
    // Built on the first call and shared by every screen, so the reference handed to each
    // FilaEditable stays valid after the function returns.
    static const ColumnMap<TRPrueba> m(QStringLiteral("AbmPrueba"), {
                                                                        Col("Id_Prueba", &TRPrueba::IdPrueba).clave(),
                                                                        Col("Id_EmpresaGral", &TRPrueba::IdEmpresaGral),
                                                                        Col("Codigo", &TRPrueba::Codigo),
                                                                        Col("Nombre", &TRPrueba::Nombre),
                                                                        Col("Activo", &TRPrueba::Activo),
                                                                        Col("Estado", &TRPrueba::Estado).ceroComoCero(),
                                                                    });
    return m;
}

// A company id beyond 16 bits: the rows must keep it whole.
constexpr qint64 kEmpresa = 70001;

// The screen: a date control, the code and name edits, the check box bound by
// its property, the three buttons; the list is every row not deleted, by code.
class TFrmPruebaAbm : public QDialog {
public:
    TFrmPruebaAbm() : Fila(ColumnasPrueba(), QStringLiteral("Codigo"), [](const TRPrueba& r) { return r.Codigo; })
    {
        auto* l = new QVBoxLayout(this);
        auto* titulo = new QWidget(this);
        Fecha = new QDateTimeEdit(this);
        EdtCodigo = new QLineEdit(this);
        EdtNombre = new QLineEdit(this);
        EdtNombre->setProperty(kPropiedadColumnaAbm, QStringLiteral("Nombre"));
        ChkActivo = new QCheckBox(QStringLiteral("Activo"), this);
        ChkActivo->setProperty(kPropiedadColumnaAbm, QStringLiteral("Activo"));
        BtnGrabar = new QPushButton(QStringLiteral("&Grabar"), this);
        BtnBorrar = new QPushButton(QStringLiteral("&Borrar"), this);
        for (QWidget* w :
             {titulo, static_cast<QWidget*>(Fecha), static_cast<QWidget*>(EdtCodigo), static_cast<QWidget*>(EdtNombre),
              static_cast<QWidget*>(ChkActivo), static_cast<QWidget*>(BtnGrabar), static_cast<QWidget*>(BtnBorrar)})
            l->addWidget(w);
        // State 22 is the one the logical delete writes, so a row deleted that way drops out of
        // the list without leaving the table.
        Indice.setSql(QStringLiteral("SELECT Id_Prueba, Codigo, Nombre\nFROM AbmPrueba\nWHERE NOT(Estado = 22)"));
        Indice.open(Conexion().MyConnection);
        // The query has no ORDER BY, and the order by code comes from here. first() follows so
        // that the list stands on the lowest code, A01, and not on B02, which was inserted first.
        Indice.setIndexFieldNames(QStringLiteral("Codigo"));
        Indice.first();
        // Ties the list, the edited row, the code edit and the two buttons into ABM. It has to run
        // before the defaults are linked, since they work through ABM.
        InicializarABM(ABM, this, &Indice, QStringLiteral("Indice"), &Fila, QStringLiteral("Fila"), 0,
                       QStringLiteral("Id_EmpresaGral"), kEmpresa, EdtCodigo, QStringLiteral("Codigo"), 10, {},
                       BtnBorrar, BtnGrabar, QStringLiteral("Estado"));
        EnlazarABMDefault(ABM);
        // Set before IrAlIndice() at the end, so that the first row read already fills the
        // controls. It runs the screen's own display and then the default, which sets the buttons
        // for a row just read.
        Fila.despuesDeMoverse = [this] {
            Mostrar();
            ABMTablaAfterScrollDefault(ABM);
        };
        // textEdited and clicked come from the user's actions, not from setText or setChecked.
        // Mostrar() can therefore refresh the controls without marking the row as changed.
        // EdtCodigo has no connection here because it was handed to InicializarABM.
        connect(EdtNombre, &QLineEdit::textEdited, this, [this] { ValiDateEditChangeDefault(ABM, EdtNombre); });
        connect(ChkActivo, &QCheckBox::clicked, this, [this] { ChkBoxClickDefault(ABM, ChkActivo); });
        connect(BtnGrabar, &QPushButton::clicked, this, [this] { BitBtnGrabarClickDefault(ABM, BtnGrabar); });
        IrAlIndice();
    }

    // The row the list stands on, read into the edited row.
    void IrAlIndice()
    {
        // With an empty list there is no id to open, so the edited row is left as it is.
        if (!Indice.isEmpty())
            Fila.abrirPorId(Indice.value(QStringLiteral("Id_Prueba")).toLongLong());
    }
    QString CodigoIndice() const { return Indice.value(QStringLiteral("Codigo")).toString(); }

    void Mostrar()
    {
        EdtCodigo->setText(Fila.registro().Codigo);
        EdtNombre->setText(Fila.registro().Nombre);
        ChkActivo->setChecked(Fila.registro().Activo);
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        if (FormKeyDownDefault(ABM, this, e)) {
            // After a key that moves the list, the edited row has to be read again to match it.
            // Esc is left out: the form may stay open with unsaved changes, and reading the row
            // again would put them at risk.
            if (e->key() != Qt::Key_Escape)
                IrAlIndice();
            // Handled keys stop here. QDialog's own handler would otherwise close the form on Esc
            // even when the user chose to stay.
            return;
        }
        QDialog::keyPressEvent(e);
    }

    TABM ABM;
    DataCursor Indice;
    FilaEditable<TRPrueba> Fila;
    QDateTimeEdit* Fecha = nullptr;
    QLineEdit* EdtCodigo = nullptr;
    QLineEdit* EdtNombre = nullptr;
    QCheckBox* ChkActivo = nullptr;
    QPushButton* BtnGrabar = nullptr;
    QPushButton* BtnBorrar = nullptr;
};

// Types into a line edit as the keyboard would (textEdited follows).
void Tipea(QLineEdit* e, const QString& s)
{
    // The key code of a Latin letter in Qt is its upper-case character, so 'z' is sent as Key_Z.
    // The text keeps the original case, and that is what the edit inserts.
    for (QChar c : s)
        Tecla(e, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

void Borra(QLineEdit* e, int n)
{
    // The caret goes to the end without selecting, so each Backspace removes one character. With a
    // selection the first one would remove it whole.
    e->end(false);
    for (int i = 0; i < n; ++i)
        Tecla(e, Qt::Key_Backspace);
}

} // namespace

// The schema is created once for the suite, while the table is rebuilt for each test, so rows and
// ids start the same. The rows belong to company 1 and the screen works for kEmpresa, which makes
// the company written by a save visible.
class AbmTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("abm"), false); }
    void SetUp() override
    {
        ConnectModule(schema);
        AdminSql(schema, QStringLiteral("DROP TABLE IF EXISTS AbmPrueba"));
        AdminSql(schema, QStringLiteral("CREATE TABLE AbmPrueba(Id_Prueba BIGINT AUTO_INCREMENT PRIMARY KEY, "
                                        "Id_EmpresaGral BIGINT, Codigo VARCHAR(10), Nombre VARCHAR(40), "
                                        "Activo TINYINT(1) NOT NULL DEFAULT 0, Estado INT NOT NULL DEFAULT 20)"));
        AdminSql(schema, QStringLiteral("INSERT INTO AbmPrueba(Id_EmpresaGral, Codigo, Nombre, Activo) VALUES "
                                        "(1, 'B02', 'Buenos Aires', 1), (1, 'A01', 'Azul', 0), "
                                        "(1, 'C03', 'Cordoba', 1), (1, 'D04', 'Dolores', 0)"));
        // A global flag that outlives a test. Left on by an earlier one, it would let a post go
        // through without its question.
        GrabarDirectamente = false;
    }
    void TearDown() override { LiberarDataModule(); }

    // First column of the first row, or an invalid QVariant when there is no row. Its toString()
    // is then empty, which is how the delete test recognises a row that is gone.
    static QVariant Valor1(const QString& sql)
    {
        QSqlQuery q = Conexion().query(sql);
        return q.next() ? q.value(0) : QVariant();
    }
    static qint64 Filas() { return Valor1(QStringLiteral("SELECT COUNT(*) FROM AbmPrueba")).toLongLong(); }

    static QString schema;
    ScriptedSeam seam;
};
QString AbmTest::schema;

TEST_F(AbmTest, OpensOnTheFirstCodeWithTheDateControlsReady)
{
    TFrmPruebaAbm f;
    EXPECT_EQ(f.CodigoIndice(), QStringLiteral("A01"));
    EXPECT_EQ(f.EdtCodigo->text(), QStringLiteral("A01"));
    EXPECT_EQ(f.Fecha->specialValueText(), QStringLiteral("Sin fecha"));
    EXPECT_EQ(f.Fecha->date(), QDate::currentDate());
    EXPECT_FALSE(f.Fila.modificada());
}

TEST_F(AbmTest, SaveWithoutChangesReturnsFalseAndRunsNoStatement)
{
    TFrmPruebaAbm f;
    // Opening the screen has run statements of its own, so the counter is compared with its
    // earlier value and not with zero.
    const int antes = f.Fila.sentencias();
    EXPECT_FALSE(BitBtnGrabarClickDefault(f.ABM, f.BtnGrabar));
    EXPECT_EQ(f.Fila.sentencias(), antes);
    EXPECT_TRUE(seam.events().isEmpty());
}

TEST_F(AbmTest, AChangedRowSavesWithoutAQuestionAndTheListFollowsItsCode)
{
    TFrmPruebaAbm f;
    // "A01 Azul" becomes "Z99 Azul Sur": the list must move with it to the end.
    Borra(f.EdtCodigo, 3);
    Tipea(f.EdtCodigo, QStringLiteral("Z99"));
    Tipea(f.EdtNombre, QStringLiteral(" Sur"));
    EXPECT_TRUE(f.Fila.modificada());
    EXPECT_TRUE(f.BtnGrabar->isEnabled());

    EXPECT_TRUE(BitBtnGrabarClickDefault(f.ABM, f.BtnGrabar));
    EXPECT_TRUE(seam.events().isEmpty()) << "a save from the button asks nothing";
    EXPECT_FALSE(GrabarDirectamente);
    EXPECT_FALSE(f.BtnGrabar->isEnabled());
    EXPECT_TRUE(f.BtnBorrar->isEnabled());
    EXPECT_EQ(f.CodigoIndice(), QStringLiteral("Z99"));
    // recNo counts from 0: the order is now B02, C03, D04, Z99, and the renamed row is the last of
    // four.
    EXPECT_EQ(f.Indice.recNo(), 3);
    // The row was inserted with company 1, so the save itself wrote 70001. Cut to 16 bits it would
    // read 4465.
    EXPECT_EQ(Valor1(QStringLiteral("SELECT CONCAT(Nombre, '/', Id_EmpresaGral) FROM AbmPrueba WHERE Codigo = 'Z99'"))
                  .toString(),
              QStringLiteral("Azul Sur/70001"))
        << "the company id is stored whole, beyond 16 bits";
}

TEST_F(AbmTest, ExitWithChangesFollowsTheAnswer)
{
    struct Caso {
        const char* nombre;
        int respuesta;
        bool abierta;      // the form is still open after Esc
        const char* queda; // the name stored afterwards
    };
    const Caso casos[] = {
        {"cancel keeps the form and the changes", mrCancel, true, "Azul"},
        {"no drops the changes", mrNo, false, "Azul"},
        {"yes stores them", mrYes, false, "Azul Norte"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Called by hand because googletest runs it once per test, not per case. The last case
        // stores a new name, and each case must start from "Azul".
        SetUp();
        seam.clear();
        TFrmPruebaAbm f;
        bool abierta = false;
        bool sigueModificada = false;
        // exec() blocks until the form closes, so the typing and the Esc are registered beforehand
        // and run once it is open.
        AlAbrir([&](QDialog* d) {
            Tipea(f.EdtNombre, QStringLiteral(" Norte"));
            seam.answerMessage(c.respuesta);
            Tecla(d, Qt::Key_Escape);
            // Noted here because after exec() the form is closed in all cases and its visibility
            // would say nothing about the answer.
            abierta = d->isVisible();
            sigueModificada = f.Fila.modificada();
            // When the answer was to stay, nothing else would close the form and exec() would not
            // return.
            if (d->isVisible())
                d->done(mrOk);
        });
        const int r = f.exec();
        EXPECT_EQ(abierta, c.abierta);
        if (c.abierta) {
            EXPECT_TRUE(sigueModificada);
        } else {
            // Leaving with Esc gives mrCancel even when the changes were stored, so callers cannot
            // tell from the result whether a save took place.
            EXPECT_EQ(r, mrCancel);
        }
        ASSERT_EQ(seam.events().size(), 1);
        EXPECT_EQ(seam.events()[0].text, kPreguntaGuardarAbm);
        EXPECT_EQ(Valor1(QStringLiteral("SELECT Nombre FROM AbmPrueba WHERE Codigo = 'A01'")).toString(),
                  QString::fromUtf8(c.queda));
    }
}

TEST_F(AbmTest, DeletesAfterTheQuestion)
{
    struct Caso {
        const char* nombre;
        bool fisico;
        int respuesta;
        const char* estadoB02; // "" when the row is gone
        int listadas;
    };
    // The logical delete keeps the row with state 22, and the list's filter hides it, so both
    // kinds leave 3 listed rows. Only the stored state tells them apart.
    const Caso casos[] = {
        {"logical: the state written and saved without a question", false, mrYes, "22", 3},
        {"physical: the row gone", true, mrYes, "", 3},
        {"refused: nothing changes", true, mrNo, "20", 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        seam.clear();
        TFrmPruebaAbm f;
        f.Indice.locate(QStringLiteral("Codigo"), QStringLiteral("B02"));
        // locate() moves only the list. The delete acts on the edited row, which must be brought
        // to B02 as well.
        f.IrAlIndice();
        seam.answerMessage(c.respuesta);
        BitBtnBorrarClickDefault(f.ABM, f.BtnBorrar, c.fisico, 22);
        ASSERT_EQ(seam.events().size(), 1) << "only the delete question";
        EXPECT_EQ(seam.events()[0].text, QStringLiteral("¿Borra Código : B02?"));
        EXPECT_EQ(Valor1(QStringLiteral("SELECT Estado FROM AbmPrueba WHERE Codigo = 'B02'")).toString(),
                  QString::fromUtf8(c.estadoB02));
        EXPECT_EQ(f.Indice.recordCount(), c.listadas);
        EXPECT_FALSE(GrabarDirectamente);
    }
}

TEST_F(AbmTest, ARowWithoutACodeIsNeverStored)
{
    TFrmPruebaAbm f;
    f.Fila.insert();
    // Sets the field directly in the row, without the controls, so the missing code is the only
    // obstacle to the save.
    f.Fila.setCampo(QStringLiteral("Nombre"), QStringLiteral("Sin codigo"));
    EXPECT_FALSE(BitBtnGrabarClickDefault(f.ABM, f.BtnGrabar));
    EXPECT_EQ(Filas(), 4);
    EXPECT_TRUE(seam.events().isEmpty());
    // The save's flag does not outlive the refused post: the next post of a
    // change outside the button asks.
    EXPECT_FALSE(GrabarDirectamente);
    f.IrAlIndice();
    Tipea(f.EdtNombre, QStringLiteral("!"));
    seam.answerMessage(mrNo);
    // Posts directly instead of through the button, so GrabarDirectamente is off and the question
    // appears. Answering No makes post() return false and drops the typed change.
    EXPECT_FALSE(f.Fila.post());
    ASSERT_EQ(seam.events().size(), 1);
    EXPECT_EQ(seam.events()[0].text, kPreguntaGuardarAbm);
    EXPECT_EQ(f.Fila.estado(), FilaEditableBase::Estado::Editando) << "No puts the row back in edit";
    EXPECT_FALSE(f.Fila.modificada());
    EXPECT_EQ(Valor1(QStringLiteral("SELECT Nombre FROM AbmPrueba WHERE Codigo = 'A01'")).toString(),
              QStringLiteral("Azul"));
}

TEST_F(AbmTest, PageKeysMoveTheList)
{
    struct Caso {
        int tecla;
        Qt::KeyboardModifiers mods;
        const char* codigo;
    };
    // From "B02" (second of A01, B02, C03, D04).
    const Caso casos[] = {
        {Qt::Key_PageDown, Qt::ControlModifier, "D04"},
        {Qt::Key_PageUp, Qt::ControlModifier, "A01"},
        {Qt::Key_PageDown, Qt::NoModifier, "C03"},
        {Qt::Key_PageUp, Qt::NoModifier, "A01"},
        {Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier, "C03"},
    };
    TFrmPruebaAbm f;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // One form serves all the cases, so the list is put back on B02 before each key.
        f.Indice.locate(QStringLiteral("Codigo"), QStringLiteral("B02"));
        Tecla(&f, c.tecla, c.mods);
        EXPECT_EQ(f.CodigoIndice(), QString::fromLatin1(c.codigo));
        // The edit follows through the screen's chain: keyPressEvent calls IrAlIndice, which reads
        // the row and triggers Mostrar.
        EXPECT_EQ(f.EdtCodigo->text(), QString::fromLatin1(c.codigo));
    }
}

TEST_F(AbmTest, ACheckBoxBoundByItsPropertyEditsTheRow)
{
    TFrmPruebaAbm f; // on "A01", not active
    // Switched off by hand so that finding it enabled later can only come from the click.
    f.BtnGrabar->setEnabled(false);
    f.ChkActivo->click();
    EXPECT_EQ(f.Fila.estado(), FilaEditableBase::Estado::Editando);
    EXPECT_TRUE(f.Fila.registro().Activo);
    EXPECT_TRUE(f.BtnGrabar->isEnabled());
    // click() runs the slot connected in the constructor, so this also covers the button's wiring
    // and not just the default function.
    f.BtnGrabar->click();
    EXPECT_EQ(Valor1(QStringLiteral("SELECT Activo FROM AbmPrueba WHERE Codigo = 'A01'")).toInt(), 1);
    EXPECT_TRUE(seam.events().isEmpty());
}

TEST_F(AbmTest, ANewRowIsStoredWithTheCompanyAndTheListFindsIt)
{
    TFrmPruebaAbm f; // on "A01"
    f.Fila.insert();
    f.Fila.cancel();
    EXPECT_EQ(f.Fila.registro().Codigo, QStringLiteral("A01")) << "a cancelled new row goes back to the row read";
    EXPECT_EQ(f.Fila.estado(), FilaEditableBase::Estado::Navegando);

    f.Fila.insert();
    f.Mostrar(); // the screen shows the empty row
    Tipea(f.EdtCodigo, QStringLiteral("B10"));
    Tipea(f.EdtNombre, QStringLiteral("Bell Ville"));
    EXPECT_TRUE(BitBtnGrabarClickDefault(f.ABM, f.BtnGrabar));
    // The row had no id of its own; after the save it carries the one the AUTO_INCREMENT column
    // produced, and the query below uses it.
    EXPECT_NE(f.Fila.id(), 0);
    EXPECT_EQ(f.CodigoIndice(), QStringLiteral("B10"));
    // Position from 0 in A01, B02, B10, C03, D04: the list was refreshed and stands on the new
    // row.
    EXPECT_EQ(f.Indice.recNo(), 2);
    EXPECT_EQ(Filas(), 5);
    EXPECT_EQ(Valor1(QStringLiteral("SELECT CONCAT(Nombre, '/', Id_EmpresaGral, '/', Estado) FROM AbmPrueba "
                                    "WHERE Id_Prueba = %1")
                         .arg(f.Fila.id()))
                  .toString(),
              QStringLiteral("Bell Ville/70001/20"));
    EXPECT_TRUE(seam.events().isEmpty());
}

TEST_F(AbmTest, TypingEnablesSaveAndTheCodeEditSelectsItsText)
{
    TFrmPruebaAbm f;
    f.BtnGrabar->setEnabled(false);
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    // The event goes straight to the form's default and not to an edit, so no text changes and
    // only the enabling of Save is seen.
    FormKeyPressDefault(f.ABM, &f, &tecla);
    EXPECT_TRUE(f.BtnGrabar->isEnabled());
    // Clears any earlier selection, so the selected text checked next is the work of the enter
    // handler.
    f.EdtCodigo->deselect();
    DBEditCodigoEnterDefault(f.ABM, f.EdtCodigo);
    EXPECT_EQ(f.EdtCodigo->selectedText(), QStringLiteral("A01"));
    // A row read again after a cancel: delete on, save off.
    Tipea(f.EdtNombre, QStringLiteral("!"));
    f.Fila.cancel();
    EXPECT_FALSE(f.BtnGrabar->isEnabled());
    EXPECT_TRUE(f.BtnBorrar->isEnabled());
    EXPECT_EQ(f.Fila.registro().Nombre, QStringLiteral("Azul"));
}
