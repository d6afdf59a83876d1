/*
 * Runs the space table by handing the arguments, config and table data to the shared runner.
 */
#include "tables/space/config.h"
#include "tables/space/table_data.h"
#include "tables/table_main.h"

int main(int argc, char** argv) {
    return tables::run_table_main(argc, argv, tables::space::table_config(),
                                  tables::space::table_data());
}
