# The ski entry of a discounted lift pass on a long ski bill.
pos_add_bench(ski SOURCES bench_ski.cpp DEPENDS pos_ski)
target_include_directories(bench_ski PRIVATE ${PROJECT_SOURCE_DIR}/tests/sales)
