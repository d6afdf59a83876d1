/*
 * Runs the billiards table by handing the command line, its configuration and its generated data
 * to the shared table runner.
 */
#include "tables/billiards/config.h"
#include "tables/billiards/table_data.h"
#include "tables/table_main.h"

int main(int argc, char** argv) {
    return tables::run_table_main(argc, argv, tables::billiards::table_config(),
                                  tables::billiards::table_data());
}
