/*
 * Flattens a body's JSON fields into a multipart form's field list and passes the image path
 * along.
 */
#include "features/catalog/catalog_operations.h"

#include <QFileInfo>

FormBody CatalogBody::asForm() const
{
    FormBody form;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        form.fields.append({it.key(), it.value()});
    }
    form.imagePath = imagePath;
    return form;
}
