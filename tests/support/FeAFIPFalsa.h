#pragma once
// A stand-in for the outside e-invoicing library: installs itself as the
// library's factory while it lives, records every call ("objeto.miembro(args)")
// in order and answers as the test scripts it.
#include "einvoicing/FeAFIPLib.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace trv::test {

class FeAFIPFalsa final : public feafip::IFabrica {
public:
    FeAFIPFalsa();
    ~FeAFIPFalsa() override;
    FeAFIPFalsa(const FeAFIPFalsa&) = delete;
    FeAFIPFalsa& operator=(const FeAFIPFalsa&) = delete;

    // The calls made so far, in order.
    QStringList llamadas;

    // Answers.
    bool loginOk = true;
    double ultimo = 41;
    QString resultado = QStringLiteral("A");
    QString cae = QStringLiteral("74123456789012");
    QString vto = QStringLiteral("20261130");
    QString obs;
    QString errorDesc = QStringLiteral("Error de la librería");
    bool constatarOk = true;
    // Run inside wsfev1.Autorizar (a test's look at the world mid-run).
    std::function<void()> alAutorizar;
    // Taxpayer register.
    QString nombre = QStringLiteral("GOBIERNO DE LA CIUDAD");
    QString estadoClave = QStringLiteral("ACTIVO");
    QString direccion = QStringLiteral("USPALLATA 3160 - PISO 1");
    QString localidad = QStringLiteral("CIUDAD AUTONOMA BUENOS AIRES");
    QString provincia = QStringLiteral("Ciudad Autónoma de Buenos Aires");
    int idProvincia = 0;
    QString codPostal = QStringLiteral("1437");
    QString condicionIVA = QStringLiteral("IVA Responsable Inscripto");

    std::unique_ptr<feafip::Iwsfev1> Crear_wsfev1() override;
    std::unique_ptr<feafip::Iwsfexv1> Crear_wsfexv1() override;
    std::unique_ptr<feafip::IwsPadron> Crear_wsPadron() override;
    std::unique_ptr<feafip::IContribuyente> Crear_Contribuyente() override;
    std::unique_ptr<feafip::Iwscdc> Crear_wscdc() override;

    void Anotar(const QString& objeto, const QString& miembro, const QStringList& args = {})
    {
        llamadas << objeto + QLatin1Char('.') + miembro + QLatin1Char('(') + args.join(QLatin1Char(',')) +
                        QLatin1Char(')');
    }

private:
    feafip::IFabrica* m_anterior = nullptr;
};

} // namespace trv::test
