-- Text messages waiting for the message gateway: one row per receiving
-- number, written by the text-message window, taken up by the gateway,
-- which stamps `sent` and sets `state` to 已发送 (or 发送失败).
CREATE TABLE IF NOT EXISTS kivu_sms_outbox (
    xh      INTEGER PRIMARY KEY AUTOINCREMENT,
    phone   VARCHAR(20) NOT NULL,
    content VARCHAR(1000) NOT NULL,
    state   VARCHAR(10) NOT NULL DEFAULT '待发送',
    human   VARCHAR(20),
    created DATETIME NOT NULL,
    sent    DATETIME
);
CREATE INDEX IF NOT EXISTS kivu_sms_outbox_state ON kivu_sms_outbox (state, created);
