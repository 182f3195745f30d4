/*
 * Holds the one services table, built on first call, so registrars running before main can fill
 * it.
 */
#include "DialogServices.h"

CDialogServices& GetDialogServices() {
    static CDialogServices services;
    return services;
}
