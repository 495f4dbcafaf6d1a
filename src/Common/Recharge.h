#ifndef COMMON_RECHARGE_H
#define COMMON_RECHARGE_H

// The screens' side of accounts and payments: the store platform's pages, login state and
// goods exchange, web pages, and in-app purchase.
void showPPLogin();
void showPPUserCenter();
// 1 when logged in.
int getPPLoginState();
void setPPToken(const char* token);
// Valid until the next setPPToken.
const char* getPPToken();
void request_pp_recharge(int amount, const char* billNo);
void open_url(const char* url);
void open_forget_pass_url();
// 1 when a purchase started, 0 when there is no product to buy.
int request_purchase();

#endif
