// Fills in and submits the page's login form. The values below are inserted as JavaScript
// string literals.
var com = com || {};
com.morlande = com.morlande || {};
com.morlande.tvwc = com.morlande.tvwc || {};
com.morlande.tvwc.web = com.morlande.tvwc.web || {};

com.morlande.tvwc.web.AutoLogin = {
    userElementId: %USERELEMENTID%,
    passwordElementId: %PASSWORDELEMENTID%,
    submitElementId: %SUBMITELEMENTID%,
    userName: %USERNAME%,
    password: %PASSWORD%,

    findFirst: function (ids) {
        for (var i = 0; i < ids.length; ++i) {
            var element = document.getElementById(ids[i]);
            if (element)
                return element;
        }
        return null;
    },

    find: function (givenId, usualIds) {
        return this.findFirst(givenId ? [givenId] : usualIds);
    },

    login: function () {
        var user = this.find(this.userElementId,
                             ["username", "Username", "UserName", "USERNAME", "user_name",
                              "USER_NAME"]);
        var password = this.find(this.passwordElementId,
                                 ["password", "Password", "PASSWORD", "pwd", "PWD"]);
        var submit = this.find(this.submitElementId,
                               ["login", "Login", "LOGIN", "submit", "Submit", "SUBMIT"]);
        if (!user)
            return "Sepcified User Element ID is not be found.";
        if (!password)
            return "Specified Password Elemnet ID is not be found.";
        if (!submit)
            return "Specified Submit Element ID is not be found.";
        user.value = this.userName;
        password.value = this.password;
        submit.click();
        return "Login executed.";
    }
};

com.morlande.tvwc.web.AutoLogin.login();
