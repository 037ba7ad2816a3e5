#pragma once

#include "Drawing.h"

#include <QByteArray>
#include <QPageLayout>
#include <QVector>

// Laid-out pages written as a PDF of their own: texts as text in the standard sans-serif faces
// every PDF reader has, fills, lines and dots as vectors. The page layout measures its texts in
// a face of the same widths; a text measured otherwise is stretched to its own box.
namespace PagePdf {

struct Document
{
    QVector<Drawing> pages; // in `dpi` pixels over the printable area of `layout`
    QPageLayout layout;
    qreal dpi = 72;
    QString title;
    QString creator;
};

// Whether every text of the pages has a letter in the standard faces' encoding.
bool writable(const QVector<Drawing> &pages);
// The PDF file; throws KelvaroError when the writer fails.
QByteArray write(const Document &document);

} // namespace PagePdf
