/*
 * Runs this table by passing its config and data to the shared table runner.
 */
#include "tables/sorcery/config.h"
#include "tables/sorcery/table_data.h"
#include "tables/table_main.h"

int main(int argc, char** argv) {
    return tables::run_table_main(argc, argv, tables::sorcery::table_config(),
                                  tables::sorcery::table_data());
}
