// The guard of the routines whose failure has a message of their own: the
// logic's two errors become that message and a false answer; anything else
// is not theirs to swallow.
#include "core/data/DataModule.h"
#include "core/messages/AppMessage.h"
#include "core/seam/DbError.h"
#include "core/text/Textos.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"

#include <gtest/gtest.h>

#include <QSqlError>

#include <functional>
#include <stdexcept>

using namespace trv;
using namespace trv::test;

TEST(GuardaConMensaje, TheLogicsErrorsGiveTheRoutinesOwnMessageAndFalse)
{
    const QString mensaje = QStringLiteral("Error al grabar Otros Tributos del Comprobante.");
    struct Caso {
        const char* nombre;
        std::function<void()> falla;
    };
    const Caso casos[] = {
        {"database error",
         [] {
             throw DbError(QSqlError(QString(), QStringLiteral("Duplicate entry '1' for key 'PRIMARY'"),
                                     QSqlError::StatementError, QStringLiteral("1062")),
                           QStringLiteral("INSERT INTO X VALUES(1)"));
         }},
        {"application error", [] { throw AppError(QStringLiteral("No se pudo escribir el archivo")); }},
        {"no connection", [] { throw SinConexionError(); }},
        {"conversion", [] { throw ConvertError("'x' no es un valor entero válido"); }},
    };
    for (const Caso& c : casos) {
        ScriptedSeam seam;
        EXPECT_FALSE(RunGuarded(c.falla, mensaje)) << c.nombre;
        EXPECT_EQ(seam.messages(), QStringList{mensaje}) << c.nombre;
        ASSERT_FALSE(seam.events().isEmpty());
        EXPECT_EQ(seam.events().first().kind, MsgKind::Error) << c.nombre;
    }

    ScriptedSeam seam;
    bool corrio = false;
    EXPECT_TRUE(RunGuarded([&] { corrio = true; }, mensaje));
    EXPECT_TRUE(corrio);
    // A fault of the program itself is not the routine's to answer.
    EXPECT_THROW(RunGuarded([] { throw std::logic_error("indice fuera de rango"); }, mensaje), std::logic_error);
    EXPECT_TRUE(seam.messages().isEmpty());
}
