#include "CrystalReport.h"

#include "store/KelvaroError.h"

CrystalReport::CrystalReport(QObject *parent) : QObject(parent) {}

void CrystalReport::setAction(int action)
{
    if (action != 1)
        return;
    emit runRequested();
    run();
}

void CrystalReport::run()
{
    throw KelvaroError(QStringLiteral("The report \"%1\" cannot be produced: this build has no "
                                      "report engine.").arg(m_reportFileName));
}
