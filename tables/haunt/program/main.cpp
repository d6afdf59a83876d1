/*
 * Starts the haunted table by handing its configuration and table data to the shared table main.
 */
#include "tables/haunt/config.h"
#include "tables/haunt/table_data.h"
#include "tables/table_main.h"

int main(int argc, char** argv) {
    return tables::run_table_main(argc, argv, tables::haunt::table_config(),
                                  tables::haunt::table_data());
}
