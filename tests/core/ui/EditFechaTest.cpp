#include "support/QStringPrint.h"
#include "UiKeys.h"
#include "core/messages/AppMessage.h"
#include "core/ui/AppHooks.h"
#include "core/ui/EditFecha.h"
#include "support/ScriptedSeam.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QVBoxLayout>

using namespace trv;
using namespace trv::test;

namespace {

// A window with a date field between two edits, as the forms place them.
struct Ventana {
    QWidget win;
    QLineEdit* antes = new QLineEdit;
    TEditFecha* fecha = new TEditFecha;
    QLineEdit* despues = new QLineEdit;

    Ventana()
    {
        auto* l = new QVBoxLayout(&win);
        for (QWidget* w : std::initializer_list<QWidget*>{antes, fecha, despues})
            l->addWidget(w);
        fecha->setDate(QDate(2024, 3, 5));
        win.show();
        win.activateWindow();
        QApplication::processEvents();
    }
    QWidget* foco() const { return win.focusWidget(); }
};

// How the user leaves the field after typing.
enum class Salida { Tab, Enter, Clic, OtraTecla };

const char* Nombre(Salida s)
{
    switch (s) {
    case Salida::Tab: return "Tab";
    case Salida::Enter: return "Enter";
    case Salida::Clic: return "click elsewhere";
    case Salida::OtraTecla: return "F3";
    }
    return "";
}

void Salir(Ventana& v, Salida s)
{
    switch (s) {
    case Salida::Tab: Tecla(v.foco(), Qt::Key_Tab); break;
    case Salida::Enter: Tecla(v.foco(), Qt::Key_Return); break;
    case Salida::Clic: v.despues->setFocus(Qt::MouseFocusReason); break;
    case Salida::OtraTecla: Tecla(v.foco(), Qt::Key_F3); break;
    }
    QApplication::processEvents();
}

} // namespace

class EditFechaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallAppHooks();
        SetAppMoverseConEnter();
    }
    void TearDown() override { UnSetAppMoverseConEnter(); }
    ScriptedSeam seam;
};

// Dates typed key by key: a date is taken as typed, whatever separator or
// none; an impossible date or a year outside the module's years is told and
// stays in the field as typed, with the focus, and the field keeps its date.
// Each text is left by Tab, Enter, a click elsewhere and another key.
TEST_F(EditFechaTest, TypedDatesAreTakenAsTheyAreOrRefusedAsTyped)
{
    struct Caso {
        const char* escrito;
        QDate esperada; // invalid: refused
        const char* mensaje;
    };
    const Caso casos[] = {
        {"31/02/26", {}, "\"31/02/26\" no es una fecha válida."},
        {"01/10/1899", {}, "La fecha \"01/10/1899\" está fuera del rango admitido (años 1900 a 2100)."},
        {"01/01/2101", {}, "La fecha \"01/01/2101\" está fuera del rango admitido (años 1900 a 2100)."},
        {"29/02/2025", {}, "\"29/02/2025\" no es una fecha válida."},
        {"31/04/2026", {}, "\"31/04/2026\" no es una fecha válida."},
        {"01/13/2026", {}, "\"01/13/2026\" no es una fecha válida."},
        {"00/10/2026", {}, "\"00/10/2026\" no es una fecha válida."},
        {"1/10/", {}, "\"1/10/\" no es una fecha válida."},
        {"1/10/202", {}, "\"1/10/202\" no es una fecha válida."},
        {"3112", {}, "\"3112\" no es una fecha válida."},
        {"29/02/2024", QDate(2024, 2, 29), nullptr},
        {"15/03/26", QDate(2026, 3, 15), nullptr},
        {"1-3-2026", QDate(2026, 3, 1), nullptr},
        {"1.3.49", QDate(2049, 3, 1), nullptr},
        {"1.3.50", QDate(1950, 3, 1), nullptr},
        {"150399", QDate(1999, 3, 15), nullptr},
        {"31122026", QDate(2026, 12, 31), nullptr},
        {"31/12/2100", QDate(2100, 12, 31), nullptr},
        {"01/01/1900", QDate(1900, 1, 1), nullptr},
    };
    for (Salida salida : {Salida::Tab, Salida::Enter, Salida::Clic, Salida::OtraTecla}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.escrito) + " left by " + Nombre(salida));
            seam.clear();
            Ventana v;
            v.fecha->setFocus(Qt::TabFocusReason);
            const QString escrito = QString::fromUtf8(c.escrito);
            Escribe(&v.win, escrito);
            // Shown as typed, any separator as "/", and not read yet.
            QString mostrado = escrito;
            mostrado.replace(QLatin1Char('-'), QLatin1Char('/')).replace(QLatin1Char('.'), QLatin1Char('/'));
            EXPECT_EQ(v.fecha->text(), mostrado);
            EXPECT_EQ(v.fecha->date(), QDate(2024, 3, 5));
            Salir(v, salida);
            if (c.esperada.isValid()) {
                EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
                EXPECT_EQ(v.fecha->date(), c.esperada);
                EXPECT_EQ(v.fecha->text(), c.esperada.toString(QStringLiteral("dd/MM/yyyy")));
                EXPECT_FALSE(v.fecha->Escribiendo());
                // Any other key reads the text and leaves the focus where it is.
                EXPECT_EQ(v.foco(), salida == Salida::OtraTecla ? static_cast<QWidget*>(v.fecha) : v.despues);
                continue;
            }
            EXPECT_EQ(seam.messages(), QStringList{QString::fromUtf8(c.mensaje)});
            EXPECT_EQ(v.fecha->text(), mostrado);
            EXPECT_EQ(v.fecha->date(), QDate(2024, 3, 5));
            EXPECT_EQ(v.foco(), v.fecha);
            EXPECT_TRUE(v.fecha->TodoElegido());
            EXPECT_TRUE(v.fecha->Escribiendo());
        }
    }
}

TEST_F(EditFechaTest, ARefusedTextIsReplacedByTypingAndBackspaceTakesOneCharacter)
{
    Ventana v;
    v.fecha->setFocus(Qt::TabFocusReason);
    Escribe(&v.win, QStringLiteral("31/04/2026"));
    Tecla(v.foco(), Qt::Key_Return);
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("\"31/04/2026\" no es una fecha válida.")});
    // The refused text is selected: what is typed replaces it.
    Escribe(&v.win, QStringLiteral("30/04/209"));
    EXPECT_EQ(v.fecha->text(), QStringLiteral("30/04/209"));
    Tecla(v.foco(), Qt::Key_Backspace);
    Escribe(&v.win, QStringLiteral("26"));
    EXPECT_EQ(v.fecha->text(), QStringLiteral("30/04/2026"));
    // No more than a date's ten characters.
    Escribe(&v.win, QStringLiteral("7"));
    EXPECT_EQ(v.fecha->text(), QStringLiteral("30/04/2026"));
    Tecla(v.foco(), Qt::Key_Return);
    EXPECT_EQ(v.fecha->date(), QDate(2026, 4, 30));
    EXPECT_EQ(v.foco(), v.despues);
    EXPECT_EQ(seam.messages().size(), 1);
}

TEST_F(EditFechaTest, EscGivesBackTheDateAndTheArrowsStillStepIt)
{
    Ventana v;
    v.fecha->setFocus(Qt::TabFocusReason);
    Escribe(&v.win, QStringLiteral("31/02"));
    Tecla(v.foco(), Qt::Key_Escape);
    EXPECT_EQ(v.fecha->text(), QStringLiteral("05/03/2024"));
    EXPECT_FALSE(v.fecha->Escribiendo());
    Tecla(v.foco(), Qt::Key_Tab);
    EXPECT_EQ(v.foco(), v.despues);
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
    EXPECT_EQ(v.fecha->date(), QDate(2024, 3, 5));

    // Without typing, the date edit's own keys: the Up arrow steps the
    // section of the cursor.
    v.fecha->setFocus(Qt::TabFocusReason);
    v.fecha->setCurrentSection(QDateTimeEdit::MonthSection);
    Tecla(v.foco(), Qt::Key_Up);
    EXPECT_EQ(v.fecha->date(), QDate(2024, 4, 5));

    // A date set by the program while typing ends the typing.
    Escribe(&v.win, QStringLiteral("31/02"));
    v.fecha->setDate(QDate(2025, 1, 2));
    EXPECT_FALSE(v.fecha->Escribiendo());
    EXPECT_EQ(v.fecha->text(), QStringLiteral("02/01/2025"));
    EXPECT_TRUE(TomarFechasEscritas(&v.win));
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
}

TEST_F(EditFechaTest, AFieldWithANarrowerRangeTellsItsOwnRange)
{
    Ventana v;
    v.fecha->setDateRange(QDate(2024, 1, 1), QDate(2024, 12, 31));
    v.fecha->setFocus(Qt::TabFocusReason);
    Escribe(&v.win, QStringLiteral("15/01/2025"));
    EXPECT_FALSE(TomarFechasEscritas(&v.win));
    EXPECT_EQ(seam.messages(),
              QStringList{
                  QStringLiteral("La fecha \"15/01/2025\" está fuera del rango admitido (01/01/2024 a 31/12/2024).")});
    EXPECT_EQ(v.fecha->text(), QStringLiteral("15/01/2025"));
    EXPECT_EQ(v.fecha->date(), QDate(2024, 3, 5));
    Escribe(&v.win, QStringLiteral("15/01/2024"));
    EXPECT_TRUE(TomarFechasEscritas(&v.win));
    EXPECT_EQ(v.fecha->date(), QDate(2024, 1, 15));
}
