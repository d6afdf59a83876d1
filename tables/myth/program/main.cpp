/*
 * Starts the myth table by passing the arguments, its config and its data to the shared table
 * runner.
 */
#include "tables/myth/config.h"
#include "tables/myth/table_data.h"
#include "tables/table_main.h"

int main(int argc, char** argv) {
    return tables::run_table_main(argc, argv, tables::myth::table_config(),
                                  tables::myth::table_data());
}
