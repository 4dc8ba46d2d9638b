#pragma once
// The goods stock queries and reports: the stock balances
// w_car_boutique_kucun_case_search and the reports on the frame
// w_report_class. registerGoods() registers them.
namespace goods {
void registerReports();
} // namespace goods
