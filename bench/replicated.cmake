# bench_replicated: eight terminals settling on the single server of
# scripts/db against a replicated server (scripts/db ha, started by the
# benchmark in a folder of its own), bills per second and their ratio.
pos_add_bench(replicated SOURCES bench_replicated.cpp DEPENDS pos_sale_recording)
target_include_directories(bench_replicated PRIVATE ${PROJECT_SOURCE_DIR}/tests/support ${PROJECT_SOURCE_DIR}/tests/sales)
target_compile_definitions(bench_replicated PRIVATE POS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
